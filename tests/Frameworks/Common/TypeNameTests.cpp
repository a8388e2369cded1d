/*
 * Pins the text form of type names: namespaces are joined with dots, and the short form is the
 * part after the last namespace. The sample types cover nested, global, unnamed-namespace,
 * template and specially named cases.
 */
#include "Frameworks/Common/TypeName.h"

#include <gtest/gtest.h>

namespace RedPacketCumulative {
class RedEnvelopeManager {};
}  // namespace RedPacketCumulative

namespace kozu::uiframework {
namespace {
// The unnamed namespace must leave no trace in the expected name.
class PanelManager {};
}  // namespace
}  // namespace kozu::uiframework

class GlobalManager {};

template <class T>
class Box {};

class Renamed {};
// A specialisation overrides the derived name, and the short name follows it: "Some.Other.Name"
// gives "Name".
template <>
struct frameworks::ClassName<Renamed> {
    static std::string Full() { return "Some.Other.Name"; }
};

namespace frameworks {
namespace {

TEST(TypeNameTest, FullAndShortNamesReadLikeTheGameNamesThem) {
    EXPECT_EQ(ClassFullName<RedPacketCumulative::RedEnvelopeManager>(),
              "RedPacketCumulative.RedEnvelopeManager");
    EXPECT_EQ(ClassShortName<RedPacketCumulative::RedEnvelopeManager>(), "RedEnvelopeManager");
    EXPECT_EQ(ClassFullName<kozu::uiframework::PanelManager>(), "kozu.uiframework.PanelManager");
    EXPECT_EQ(ClassShortName<kozu::uiframework::PanelManager>(), "PanelManager");
    EXPECT_EQ(ClassFullName<GlobalManager>(), "GlobalManager");
    EXPECT_EQ(ClassShortName<GlobalManager>(), "GlobalManager");
    // Dots inside the template argument must not be taken as the place to cut the short name.
    EXPECT_EQ(ClassShortName<Box<RedPacketCumulative::RedEnvelopeManager>>(),
              "Box<RedPacketCumulative.RedEnvelopeManager>");
    EXPECT_EQ(ClassFullName<Renamed>(), "Some.Other.Name");
    EXPECT_EQ(ClassShortName<Renamed>(), "Name");
}

}  // namespace
}  // namespace frameworks

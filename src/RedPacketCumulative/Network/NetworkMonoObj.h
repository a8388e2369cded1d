// The component that hosts the send routines when the transport is started without a host
// of its own; it has no behaviour.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace RedPacketCumulative {

class NetworkMonoObj : public engine::MonoBehaviour {};

}  // namespace RedPacketCumulative

// The AppsFlyer standard in-app event names. The game sends none of them today; they are
// kept for a build that reports to AppsFlyer.
#pragma once

namespace KozuGames::tracking {

// Holds event names as compile-time C strings, usable without an instance and with no
// initialization order to respect. The identifiers do not always match the text they stand for, so
// a name has to be taken from its constant and not built from the identifier. The values are
// pointers: comparing one with another char pointer by == compares addresses, so wrap one side in
// std::string or std::string_view to compare the text.
struct AFInAppEvents {
    static constexpr const char* LEVEL_ACHIEVED = "af_level_achieved";
    static constexpr const char* ADD_PAYMENT_INFO = "af_add_payment_info";
    static constexpr const char* ADD_TO_CART = "af_add_to_cart";
    // "wishlist" is one word in the text; lowering the identifier would give
    // "af_add_to_wish_list", a different event name.
    static constexpr const char* ADD_TO_WISH_LIST = "af_add_to_wishlist";
    static constexpr const char* COMPLETE_REGISTRATION = "af_complete_registration";
    static constexpr const char* TUTORIAL_COMPLETION = "af_tutorial_completion";
    static constexpr const char* INITIATED_CHECKOUT = "af_initiated_checkout";
    static constexpr const char* PURCHASE = "af_purchase";
    static constexpr const char* RATE = "af_rate";
    static constexpr const char* SEARCH = "af_search";
    // The text is plural although the identifier is singular.
    static constexpr const char* SPENT_CREDIT = "af_spent_credits";
    static constexpr const char* ACHIEVEMENT_UNLOCKED = "af_achievement_unlocked";
    static constexpr const char* CONTENT_VIEW = "af_content_view";
    static constexpr const char* TRAVEL_BOOKING = "af_travel_booking";
    static constexpr const char* SHARE = "af_share";
    static constexpr const char* INVITE = "af_invite";
    static constexpr const char* LOGIN = "af_login";
    static constexpr const char* RE_ENGAGE = "af_re_engage";
    static constexpr const char* UPDATE = "af_update";
    static constexpr const char* OPENED_FROM_PUSH_NOTIFICATION = "af_opened_from_push_notification";
    static constexpr const char* LOCATION_CHANGED = "af_location_changed";
    static constexpr const char* LOCATION_COORDINATES = "af_location_coordinates";
    static constexpr const char* ORDER_ID = "af_order_id";
    static constexpr const char* CUSTOMER_SEGMENT = "af_customer_segment";
    static constexpr const char* SUBSCRIBE = "af_subscribe";
    static constexpr const char* START_TRIAL = "af_start_trial";
    static constexpr const char* AD_CLICK = "af_ad_click";
    static constexpr const char* AD_VIEW = "af_ad_view";
};

}  // namespace KozuGames::tracking

/*
 * Keeps one mutable record per server as a function-local static returned by reference, so a
 * change is seen by every later caller.
 */
#include "progress/ServerInfo.h"

namespace rf {

ServerInfo::Server& ServerInfo::SERVER_USA() {
    static Server s{"", 11064, "", 11074};
    return s;
}
ServerInfo::Server& ServerInfo::SERVER_EU() {
    static Server s{"", 11064, "", 11074};
    return s;
}
ServerInfo::Server& ServerInfo::SERVER_TEST() {
    static Server s{"", 11093, "", 11094};
    return s;
}
ServerInfo::Server& ServerInfo::SERVER_LOCAL() {
    static Server s{"127.0.0.1", 9933, "127.0.0.1", 9933};
    return s;
}

// Replaces hosts only: ports and the local record stay as built, and a host copied earlier does
// not follow.
void ServerInfo::ConfigureHosts(const std::string& serviceHost, const std::string& testHost) {
    SERVER_USA().Host_TCP = SERVER_USA().Host_UDP = serviceHost;
    SERVER_EU().Host_TCP = SERVER_EU().Host_UDP = serviceHost;
    SERVER_TEST().Host_TCP = SERVER_TEST().Host_UDP = testHost;
}

}  // namespace rf

#pragma once
// The servers of the online mode. Hosts are deployment settings and start empty, except the
// local server on the loopback address; nothing in this version connects to any of them.
#include <cstdint>
#include <string>

namespace rf {

enum class ServerRegion : int32_t { USA = 0, EU = 1 };

class ServerInfo {
public:
    struct Server {
        std::string Host_TCP;
        int32_t Port_TCP = 0;
        std::string Host_UDP;
        int32_t Port_UDP = 0;
    };

    // The four records, made once for the process.
    static Server& SERVER_USA();
    static Server& SERVER_EU();
    static Server& SERVER_TEST();
    static Server& SERVER_LOCAL();
    // Sets the online service's host (USA and EU share it) and the test host.
    static void ConfigureHosts(const std::string& serviceHost, const std::string& testHost);
};

}  // namespace rf

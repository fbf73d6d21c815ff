#pragma once
// The host bridge's own answers off the phone (data/host.json): the distribution channel, the age
// rating, whether reward videos are offered, the rights holder's name and the customer-service
// address. Every key is optional; an unknown key or a wrong type is refused with one line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rf {

struct HostConfig {
    bool isTest = false;
    std::string channel = "none";
    int32_t age = 8;
    bool reward = true;
    std::string ruanZhu = "Ragfield";
    std::string serviceEmail = "service@ragfield.example.invalid";
};

struct HostConfigLoad {
    HostConfig config;
    std::string error;  // one line naming the file and the key; empty when it loaded
    bool ok() const { return error.empty(); }
};

HostConfigLoad ParseHostConfig(std::string_view text, const std::string& source);
HostConfigLoad LoadHostConfig(const std::filesystem::path& file);

}  // namespace rf

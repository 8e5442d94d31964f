#include "Network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace eng {

namespace {
Network*& Installed() {
    static Network* network = nullptr;
    return network;
}
bool& OfflineFlag() {
    static bool offline = false;
    return offline;
}
}  // namespace

Network& Network::Current() {
    static RealNetwork real;
    Network* installed = Installed();
    return installed ? *installed : real;
}

void Network::SetCurrent(Network* network) {
    Installed() = network;
}

void Network::SetOffline(bool offline) {
    OfflineFlag() = offline;
}

bool Network::Offline() {
    return OfflineFlag();
}

bool RealNetwork::IsReachable() const {
    if (Offline()) return false;
#ifdef __EMSCRIPTEN__
    // The page knows whether the device has a network.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        found = up && !(a->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
#endif
}

}  // namespace eng

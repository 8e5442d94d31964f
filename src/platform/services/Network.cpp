/*
 * Answers whether the device has a usable network, from the browser's own flag or from the
 * system's list of interfaces; the offline switch overrides both.
 */
#include "Network.h"

#include "platform/core/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace eng {

Network& Network::Of(Engine& engine) {
    return engine.Service<Network, RealNetwork>();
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
        // An interface without an address has a null pointer here.
        if (!a->ifa_addr) continue;
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // The loop condition stops at the first match, so the list is still freed below.
        found = up && !(a->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
#endif
}

}  // namespace eng

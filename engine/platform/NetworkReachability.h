/*
 * Connectivity as Platform::Reachability returns it; a value-initialised one reads as
 * NotReachable.
 */
#pragma once

namespace peekaboo {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

}  // namespace peekaboo

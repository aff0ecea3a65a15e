# Shell side of the device operations: the network checker of network-attached sender cards with
# its ICMP echo, and the receiving cards' feature list.
target_sources(app_core PRIVATE
    IcmpEcho.cpp IcmpEcho.h
    NetworkChecker.cpp NetworkChecker.h
    ReCardFeatureList.cpp ReCardFeatureList.h)

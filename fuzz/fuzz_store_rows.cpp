// libFuzzer entry: see FuzzTargets.hpp.
#include "FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quimbly::fuzz::storeRow(data, size);
    return 0;
}

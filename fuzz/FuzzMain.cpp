// The libFuzzer program of one target (CITY_FUZZ_TARGET names it).
#include <cstdlib>

#include "FuzzSupport.h"
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    // Whatever runs (analytics files, profiles) stays in the scratch folder.
    ::setenv("CITY_DATA_DIR", (fuzz::ScratchDir() / "data").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = fuzz::FindTarget(CITY_FUZZ_TARGET);
    if (!target) fuzz::Fail("no fuzz target named " CITY_FUZZ_TARGET);
    target->run(data, size);
    return 0;
}

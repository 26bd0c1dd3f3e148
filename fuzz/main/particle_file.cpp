/*
 * Builds the libFuzzer program that feeds its inputs to fuzzParticleFile.
 */
#include "fuzz/main/FuzzMain.h"

LUMETTA_FUZZ_MAIN(fuzzParticleFile)

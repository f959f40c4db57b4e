// The likelihood fit's loops over its nodes and rows, built for the lanes the processor has.
#pragma once

// Built by GCC, such loops take four lanes where the processor has AVX2, two elsewhere (their
// files are built with a cost model that lets GCC vectorise them). Not FMA: each lane rounds as
// the scalar code does, and the estimate is the same on every machine. Not under
// ThreadSanitizer: the choice is made while the program is loaded, before its runtime is up,
// and its instrumented resolver crashes there.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define NODE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define NODE_LANES
#endif

// A loop whose every fused multiply-add gives the same bits as its unfused form (the error of a
// product, exact either way) may take FMA where the processor has it, chosen when first called
// (not by the loader's resolver, so under ThreadSanitizer too). GCC only: its build of these
// files contracts nothing else (-ffp-contract=off), where Clang would fuse the lanes' other
// products and sums.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define KALDERVINE_FUSED_LANES 1
#else
#define KALDERVINE_FUSED_LANES 0
#endif

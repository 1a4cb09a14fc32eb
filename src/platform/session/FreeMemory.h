#pragma once

// Memory the program has freed but the allocator still holds.
namespace FreeMemory {

// Hands free memory back to the system where the allocator allows it. Worth
// its few milliseconds only after a large set of allocations was dropped
// (a list of a hundred thousand rows replaced).
void ReturnToSystem();

// Makes the allocator give large blocks back to the system as soon as they
// are freed, and the free end of each thread's heap with them, however large
// the blocks freed before. Called once, at start.
void ReturnLargeBlocksAtOnce();

} // namespace FreeMemory

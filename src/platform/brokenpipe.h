#pragma once
// A reader of the program's output that goes away (a closed pipe) makes a
// write fail with an error the program reports, instead of ending the
// program on the spot, perhaps in the middle of a batch.
namespace platform {

void failWritesToClosedPipes();

} // namespace platform

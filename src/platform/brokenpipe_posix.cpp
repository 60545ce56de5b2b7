/*
 * Ignoring SIGPIPE process-wide makes such writes fail with EPIPE.
 */
#include "platform/brokenpipe.h"

#include <csignal>

namespace platform {

void failWritesToClosedPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace platform

#pragma once
// The process's one shutdown order, taken once when the application ends: the installed services are
// let go and every service's worker threads end, then the web requests' worker threads join, then the
// network library's global clean-up runs. Requests sent afterwards fail at once with an error.
namespace services {

class ProcessShutdown {
public:
    // Safe to call more than once; from a service's worker thread it waits for every other task.
    static void Run();
};

}  // namespace services

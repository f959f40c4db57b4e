#include "numerics/fit/whittle_workspaces.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kaldervine {
namespace {

struct IdleWorkspaces {
    std::mutex guard;
    std::vector<std::unique_ptr<WhittleWorkspace>> kept;
};

// Never destroyed: a fit may still run on a worker when the program exits (an interrupted
// sweep), and would give its workspace back to a list already gone. The exit takes them.
IdleWorkspaces& idleWorkspaces() {
    static IdleWorkspaces* const idle = new IdleWorkspaces;
    return *idle;
}

}  // namespace

BorrowedWhittleWorkspace::BorrowedWhittleWorkspace() {
    IdleWorkspaces& idle = idleWorkspaces();
    {
        const std::lock_guard<std::mutex> lock(idle.guard);
        if (!idle.kept.empty()) {
            workspace = std::move(idle.kept.back());
            idle.kept.pop_back();
            return;
        }
    }
    workspace = std::make_unique<WhittleWorkspace>();
}

BorrowedWhittleWorkspace::~BorrowedWhittleWorkspace() {
    workspace->progress = WhittleProgress{};
    IdleWorkspaces& idle = idleWorkspaces();
    const std::lock_guard<std::mutex> lock(idle.guard);
    idle.kept.push_back(std::move(workspace));
}

}  // namespace kaldervine

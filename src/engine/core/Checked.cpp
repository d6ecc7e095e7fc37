#include "engine/core/Checked.h"

#include <cstdio>
#include <cstdlib>

namespace ringside {
namespace {

// Checks run on whichever thread keeps the rule; a capture belongs to the thread that made it.
thread_local CheckCapture* gCapture = nullptr;

}  // namespace

void Checked::Fail(std::string_view rule, std::string_view detail) {
    if (CheckCapture* capture = gCapture) {
        ++capture->_failures;
        capture->_last = fmt::format("{}: {}", rule, detail);
        return;
    }
    std::fprintf(stderr, "Broken rule: %.*s: %.*s\n", int(rule.size()), rule.data(), int(detail.size()), detail.data());
    std::fflush(stderr);
    std::abort();
}

CheckCapture::CheckCapture() : _outer(gCapture) {
    gCapture = this;
}

CheckCapture::~CheckCapture() {
    gCapture = _outer;
}

}  // namespace ringside

#pragma once

#include "engine/core/JsonMapper.h"
#include "platform/PlatformCallback.h"

namespace ringside {

/// A result of the mainland channel. Its callback gets the code twice: by itself, and in the document.
struct SdkCallBack : PendingResult {
    struct Result {
        static void Describe(Class<Result>& c) { c.Field("code", &Result::code).Field("msg", &Result::msg); }

        int code = 0;
        std::string msg;
    };

    /// On any thread.
    SdkCallBack(int code, const Result& result, SharedCallback call)
        : PendingResult{code, ToJson(result), std::move(call)} {}
};

}  // namespace ringside

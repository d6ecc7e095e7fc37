#pragma once

#include "engine/script/Binding.h"

namespace ringside {

class BindCustom {
public:
    /// Every class of the client that scripts reach by name, each after its base and its outer class.
    static std::vector<Binding> GetBindList();
};

}  // namespace ringside

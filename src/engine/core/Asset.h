#pragma once

#include "engine/core/Class.h"

namespace ringside {

// An object is one of three things, which decides what a copy of its holder refers to: an asset is shared, a scene
// member is matched to its own copy, and anything else is a record that is copied along.

/// Content that any number of objects share.
class Asset : public Object {
public:
    static void Describe(Class<Asset>& c) { c.Field("name", &Asset::name); }

    /// Called once the saved fields have been read or copied. Throw to reject them.
    virtual void OnLoaded() {}

    /// What the reference "path#part" stands for, when this asset is at "path".
    virtual Ref<Object> FindPart(std::string_view /*part*/, const ClassInfo& /*wanted*/) { return nullptr; }

    /// What to hand out when this asset's path is asked for as a class that it is not.
    virtual Ref<Object> ConvertTo(const ClassInfo& /*wanted*/) { return nullptr; }

    /// Whether it must stay loaded although nothing refers to the asset itself.
    virtual bool HasPartInUse() const { return false; }

    /// That of its file, without folder and extension, unless the file gives one.
    std::string name;
};

/// A scene object or a component: something that exists only in a tree.
class SceneMember : public Object {
public:
    static void Describe(Class<SceneMember>&) {}

protected:
    SceneMember() = default;
};

}  // namespace ringside

#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// Shows scripts an array or a map as it is now, where a plain result would be a copy. They read it with `view[key]`,
/// `#view` or `view.Count`, and `for key, value in view:Pairs()`.
class CollectionView : public Object {
public:
    /// `collection` is a member of `owner`, whose memory the view keeps.
    template <class Collection>
    CollectionView(Object& owner, const Collection& collection)
        : _owner(owner), _type(typeOf<Collection>), _collection(&collection) {}

    static void Describe(Class<CollectionView>&) {}

    const Type& GetType() const { return _type; }
    const void* GetCollection() const { return _collection; }

private:
    Ref<Object> _owner;
    const Type& _type;
    const void* _collection;
};

}  // namespace ringside

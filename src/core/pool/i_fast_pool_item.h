#pragma once
// IFastPoolItem: a component that wants to know when its object goes back into a pool
// (OnFastDestroy) and when it comes out again (OnFastInstantiate), for pools that use
// Interface notification. Only components on the pooled object itself are called, not those
// of its children.

namespace Corvane::Core::Runtime::Pool {

class IFastPoolItem {
public:
    virtual ~IFastPoolItem() = default;
    // The object was returned; it is deactivated right after this call.
    virtual void OnFastDestroy() = 0;
    // The object was taken out; it is already active and in place. Most items only care about
    // being returned, hence the empty default.
    virtual void OnFastInstantiate() {}
};

}  // namespace Corvane::Core::Runtime::Pool

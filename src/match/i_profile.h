#pragma once
// IProfile: something kept in the persistent settings store that can be written and read back.

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

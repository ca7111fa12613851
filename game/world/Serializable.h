#pragma once
// The save-game interface of the rover; the Dranth and the module carry the same two
// operations. Both answer whether the piece was read or written.
class CStream;

class ISerializable {
public:
    virtual bool Load(CStream* stream) = 0;
    virtual bool Save(CStream* stream) = 0;

protected:
    ~ISerializable() = default;
};

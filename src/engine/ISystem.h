#pragma once

#include "SystemType.h"

// Base of every engine system. The Engine calls these once each, in list order.
class ISystem {
public:
    explicit ISystem(SystemType systemType) : type(systemType) {}
    virtual ~ISystem() = default;
    virtual void Init() = 0;
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    virtual void Shutdown() = 0;

    ISystem(const ISystem&) = delete;
    ISystem& operator=(const ISystem&) = delete;

    SystemType type;
};

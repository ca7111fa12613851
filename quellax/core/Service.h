#pragma once
// Services and the process-wide environment that finds them by name.
#include "GlobalHeap.h"
#include <functional>
#include <map>
#include <string>

class IEnvironment;

// Base of everything registered in the environment. A class may be a service through a
// secondary base; the environment then holds the address of that base.
class IService {
public:
    virtual void OnServiceAdded(const std::string& name, IService* service) {}
    virtual void OnServiceRemoved(const std::string& name, IService* service) {}
    virtual void OnRegistered() {}
    virtual void OnUnregistered() {}

    // Set while the service is registered, null otherwise.
    IEnvironment* environment = nullptr;

protected:
    // Services are never deleted through this base.
    ~IService() = default;
};

// Service names to services, ordered byte-wise. The map's nodes live on the global heap,
// because the renderer library adds and looks up entries in this same map. The
// environment never owns a service.
class IEnvironment {
public:
    typedef std::map<std::string, IService*, std::less<std::string>,
                     GlobalHeapAllocator<std::pair<const std::string, IService*>>>
        ServiceMap;

    void SetService(const std::string& name, IService* service);
    void RemoveService(const std::string& name);
    IService* GetService(const std::string& name) const;

    const ServiceMap& GetServices() const { return services_; }

private:
    ServiceMap services_;
};

IEnvironment* GetEnvironment();

/*
 * Maps names to services held by plain pointer and tells the services already present when one
 * arrives or leaves. It deletes none of them, so a service must stay alive for as long as it is
 * registered.
 */
#include "Service.h"
#include "Log.h"

IEnvironment* GetEnvironment() {
    static IEnvironment environment;
    return &environment;
}

void IEnvironment::SetService(const std::string& name, IService* service) {
    if (!service) return;
    if (services_.count(name)) {
        Log("IEnvironment::SetService Service %s already registered!", name.c_str());
        return;
    }
    services_[name] = service;
    // Set before OnRegistered, so the service can already look up others from inside that call.
    service->environment = this;
    service->OnRegistered();
    // The newcomer is not told about the services that were there before it.
    for (auto& entry : services_)
        if (entry.first != name) entry.second->OnServiceAdded(name, service);
}

void IEnvironment::RemoveService(const std::string& name) {
    auto found = services_.find(name);
    if (found == services_.end()) return;
    IService* service = found->second;
    service->OnUnregistered();
    service->environment = nullptr;
    // The entry stays in the map during these calls, so GetService still finds the leaving
    // service.
    for (auto& entry : services_)
        if (entry.first != name) entry.second->OnServiceRemoved(name, service);
    services_.erase(name);
}

IService* IEnvironment::GetService(const std::string& name) const {
    auto found = services_.find(name);
    return found == services_.end() ? nullptr : found->second;
}

#pragma once
// A friction material that several bodies can share. Changing its friction
// changes every fixture of every body that uses it, at once (also the contacts
// those bodies already have).
//
// Scene data names a shared material on a Body ("material": "player"); bodies
// that name the same material share one object, made with the "friction" of
// the first of them. A body that names none gets a material of its own.
#include <string>
#include <vector>

namespace engine {

class Body;

class PhysicsMaterial {
public:
    static constexpr float kDefaultFriction = 0.4f;

    explicit PhysicsMaterial(std::string name = {}, float friction = kDefaultFriction);
    PhysicsMaterial(const PhysicsMaterial&) = delete;
    PhysicsMaterial& operator=(const PhysicsMaterial&) = delete;

    const std::string& name() const { return name_; }
    float friction() const { return friction_; }
    void setFriction(float friction);

private:
    friend class Body;
    void addUser(Body& body);
    void removeUser(Body& body);

    std::string name_;
    float friction_;
    std::vector<Body*> users_;
};

}  // namespace engine

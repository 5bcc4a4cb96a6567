// Finding components by class: Entity::get and its kin answer for a class
// and every class derived from it, first in component order, and the scene's
// findObjectsOfType lists components of exactly one class. The answers are
// checked against a plain dynamic_cast walk, with the classes' remembered
// answers both fresh and warm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

using namespace engine;

namespace {

class Base : public Component {};
class Mid : public Base {};
class Leaf final : public Mid {};
class Twin : public Mid {};  // Leaf's sibling: a Mid, not a Leaf
class Other : public Component {};
class Made : public Mid {};  // made the data loader's way, from a registered type

enum class Kind { Base, Mid, Leaf, Twin, Other, Made, Component };

const char* nameOf(Kind k) {
    switch (k) {
        case Kind::Base: return "Base";
        case Kind::Mid: return "Mid";
        case Kind::Leaf: return "Leaf";
        case Kind::Twin: return "Twin";
        case Kind::Other: return "Other";
        case Kind::Made: return "Made";
        case Kind::Component: return "Component";
    }
    return "?";
}

const ComponentType& madeType() {
    static ComponentRegistry registry;
    static const ComponentType& type = registry.add<Made>("LookupTestMade");
    return type;
}

Component& addKind(Entity& e, Kind k) {
    switch (k) {
        case Kind::Base: return e.add<Base>();
        case Kind::Mid: return e.add<Mid>();
        case Kind::Leaf: return e.add<Leaf>();
        case Kind::Twin: return e.add<Twin>();
        case Kind::Other: return e.add<Other>();
        case Kind::Made: return e.addComponent(madeType().make(), &madeType(), madeType().hooks);
        case Kind::Component: break;
    }
    ADD_FAILURE() << "no component of kind " << nameOf(k);
    return e.add<Other>();
}

// What a lookup answered before classes remembered their answers.
template <class T>
Component* walkedGet(const Entity& e) {
    for (const auto& c : e.components())
        if (dynamic_cast<T*>(c.get())) return c.get();
    return nullptr;
}

template <class T>
std::vector<Component*> walkedGetAll(const Entity& e) {
    std::vector<Component*> out;
    for (const auto& c : e.components())
        if (dynamic_cast<T*>(c.get())) out.push_back(c.get());
    return out;
}

template <class T>
std::vector<Component*> asComponents(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

struct Answers {
    Component* get;
    Component* walked;
    std::vector<Component*> all, walkedAll;
};

template <class T>
Answers answersFor(const Entity& e) {
    return {e.get<T>(), walkedGet<T>(e), asComponents(e.getAll<T>()), walkedGetAll<T>(e)};
}

Answers ask(const Entity& e, Kind k) {
    switch (k) {
        case Kind::Base: return answersFor<Base>(e);
        case Kind::Mid: return answersFor<Mid>(e);
        case Kind::Leaf: return answersFor<Leaf>(e);
        case Kind::Twin: return answersFor<Twin>(e);
        case Kind::Other: return answersFor<Other>(e);
        case Kind::Made: return answersFor<Made>(e);
        case Kind::Component: return answersFor<Component>(e);
    }
    return {};
}

struct LookupCase {
    std::vector<Kind> components;
    Kind asked;
    int first;                // index of the component get answers, -1 for none
    std::vector<int> all;     // what getAll answers
};

// Ordered so that a class's remembered answer from one row is what the next
// rows read (Twin is "not a Leaf" before a Leaf is looked for beside it).
const std::vector<LookupCase> kLookups = {
    {{Kind::Other, Kind::Leaf, Kind::Base}, Kind::Base, 1, {1, 2}},
    {{Kind::Other, Kind::Leaf, Kind::Base}, Kind::Mid, 1, {1}},
    {{Kind::Other, Kind::Leaf, Kind::Base}, Kind::Leaf, 1, {1}},
    {{Kind::Base, Kind::Leaf}, Kind::Mid, 1, {1}},
    {{Kind::Base, Kind::Leaf}, Kind::Base, 0, {0, 1}},
    {{Kind::Twin}, Kind::Leaf, -1, {}},
    {{Kind::Twin, Kind::Leaf}, Kind::Leaf, 1, {1}},
    {{Kind::Twin, Kind::Leaf}, Kind::Mid, 0, {0, 1}},
    {{Kind::Leaf, Kind::Twin}, Kind::Twin, 1, {1}},
    {{Kind::Other}, Kind::Base, -1, {}},
    {{Kind::Other, Kind::Base}, Kind::Component, 0, {0, 1}},
    {{}, Kind::Base, -1, {}},
    {{Kind::Other, Kind::Made, Kind::Mid}, Kind::Base, 1, {1, 2}},
    {{Kind::Other, Kind::Made, Kind::Mid}, Kind::Made, 1, {1}},
    {{Kind::Other, Kind::Made, Kind::Mid}, Kind::Leaf, -1, {}},
    {{Kind::Mid, Kind::Made}, Kind::Made, 1, {1}},
    {{Kind::Base, Kind::Other}, Kind::Other, 1, {1}},
};

std::string describe(const LookupCase& c) {
    std::string s = "get<" + std::string(nameOf(c.asked)) + "> on [";
    for (Kind k : c.components) s += std::string(nameOf(k)) + " ";
    return s + "]";
}

TEST(ComponentLookupTest, GetAndGetAllAnswerForTheClassAndItsDerivedClassesAsADynamicCastWalkDoes) {
    // Twice: the first pass works each class's answers out, the second reads them back.
    for (int pass = 0; pass < 2; ++pass) {
        Scene scene;
        for (const LookupCase& c : kLookups) {
            SCOPED_TRACE(describe(c) + (pass == 0 ? " (fresh)" : " (remembered)"));
            Entity& e = scene.createEntity("E");
            std::vector<Component*> made;
            for (Kind k : c.components) made.push_back(&addKind(e, k));
            const Answers a = ask(e, c.asked);
            EXPECT_EQ(a.get, c.first < 0 ? nullptr : made[static_cast<size_t>(c.first)]);
            EXPECT_EQ(a.get, a.walked);
            std::vector<Component*> expected;
            for (int i : c.all) expected.push_back(made[static_cast<size_t>(i)]);
            EXPECT_EQ(a.all, expected);
            EXPECT_EQ(a.all, a.walkedAll);
        }
    }
}

TEST(ComponentLookupTest, LookupsThroughTheHierarchyFindDerivedClassesAndSkipWhatIsGone) {
    Scene scene;
    Entity& root = scene.createEntity("Root");
    Other& other = root.add<Other>();
    Entity& child = scene.createEntity("Child", &root);
    Leaf& leaf = child.add<Leaf>();
    Entity& hidden = scene.createEntity("Hidden", &root);
    Twin& twin = hidden.add<Twin>();
    hidden.setActive(false);
    Entity& grandchild = scene.createEntity("Grandchild", &child);
    Base& base = grandchild.add<Base>();

    EXPECT_EQ(root.getInChildren<Mid>(), &leaf);
    EXPECT_EQ(root.getInChildren<Twin>(), nullptr);
    EXPECT_EQ(root.getInChildren<Twin>(true), &twin);
    EXPECT_EQ(root.getInChildren<Other>(), &other);
    EXPECT_EQ(grandchild.getInParent<Mid>(), &leaf);
    EXPECT_EQ(grandchild.getInParent<Base>(), &base);
    EXPECT_EQ(grandchild.getInParent<Leaf>(), &leaf);
    EXPECT_EQ(child.getInParent<Twin>(), nullptr);

    std::vector<Base*> bases;
    root.getAllInChildren(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{&leaf, &base}));
    bases.clear();
    root.getAllInChildren(bases, true);
    EXPECT_EQ(bases, (std::vector<Base*>{&leaf, &base, &twin}));  // depth first

    scene.destroy(grandchild);  // gone for the walks at once, freed at the end of the frame
    bases.clear();
    root.getAllInChildren(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{&leaf}));
    EXPECT_EQ(grandchild.get<Base>(), &base);  // a destroyed entity still answers until it is freed
}

TEST(ComponentLookupTest, FindObjectsOfTypeListsExactlyOneClassIntoTheCallersList) {
    Scene scene;
    Entity& a = scene.createEntity("A");
    Mid& first = a.add<Mid>();
    a.add<Leaf>();  // derived from Mid: not listed for Mid
    Entity& b = scene.createEntity("B");
    Mid& second = b.add<Mid>();
    Entity& off = scene.createEntity("Off");
    off.add<Mid>();
    off.setActive(false);
    Entity& doomed = scene.createEntity("Doomed");
    doomed.add<Mid>();
    scene.destroy(doomed);

    std::vector<Mid*> kept{&second, &second, &second};  // last frame's list: emptied first
    scene.findObjectsOfType(kept);
    EXPECT_EQ(kept, (std::vector<Mid*>{&first, &second}));
    EXPECT_EQ(scene.findObjectsOfType<Mid>(), kept);
    EXPECT_EQ(scene.findObjectOfType<Mid>(), &first);

    std::vector<Twin*> none{nullptr};
    scene.findObjectsOfType(none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(scene.findObjectOfType<Twin>(), nullptr);

    off.setActive(true);
    scene.findObjectsOfType(kept);
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(scene.findObjectsOfType<Leaf>().size(), 1u);
}

}  // namespace

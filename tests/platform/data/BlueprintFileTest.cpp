// Compiled blueprints written to bytes and read back: every kind of field,
// reference, nested record and template instance comes back pointing at the
// same tables, templates and places, with shared recordings still shared;
// bytes that were cut, changed or name what the data lacks are refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/data/BlueprintFile.hpp"
#include "platform/data/CatalogLoader.hpp"
#include "platform/data/DataTestComponents.hpp"
#include "platform/data/DataTestSupport.hpp"
#include "platform/data/TemplateLookup.hpp"

using namespace engine;

namespace {

// Checks that a compiled scene and its templates survive being written to bytes and read back. The
// loader compiles the JSON texts below, BlueprintFile::write turns the scene and the two templates
// into bytes, and BlueprintFile::read rebuilds them, asking a lookup for the templates they name.
// The result is compared node by node, component by component and step by step, and then for which
// recordings are shared. The second test feeds the reader damaged bytes and a lookup that lacks a
// template.
const char* kScene = R"({ "entities": [
    { "name": "Thing", "tag": "hero", "position": [1, 2, 3], "rotation": 30, "scale": [2, 3],
      "components": [ { "type": "TestThing", "flag": true, "count": -4, "speed": 0.25, "label": "a \"label\"",
          "size": [3, 4], "offset": [5, 6, 7], "tint": "#ff804020", "mode": "fly", "target": "@Box/Lid",
          "other": "@Box:TestOther", "spawn": "#templates/inner", "onClick": "@Box:TestOther.Poke",
          "numbers": [1, 2, 3], "rows": [ { "obj": "#templates/outer", "weight": 5 }, { "obj": null }, {} ] },
        { "type": "TestThing", "target": null, "other": null, "spawn": null, "onClick": null, "numbers": [] } ] },
    { "name": "Box", "active": false, "components": [ { "type": "TestOther", "value": 11 } ],
      "children": [ { "name": "Lid" } ] },
    { "name": "First", "template": "#templates/outer" },
    { "name": "Second", "template": "#templates/outer", "position": [9, 9] } ] })";
// Outer instances inner; inner's component points inside itself.
const char* kOuter = R"({ "name": "Outer", "components": [ { "type": "TestOther", "value": 1 } ],
    "children": [ { "name": "Held", "template": "#templates/inner" } ] })";
// Reached in two ways: the scene's Thing names it as a spawn, and outer holds an instance of it,
// so the scene nests templates two deep. Its references are to its own Part, so in an instance
// they have to land on that instance's Part.
const char* kInner = R"({ "name": "Inner", "tag": "inner",
    "components": [ { "type": "TestThing", "target": "@Part", "other": "@Part", "onClick": "@Part:TestOther.Poke" } ],
    "children": [ { "name": "Part", "components": [ { "type": "TestOther", "value": 2 } ] } ] })";

// scenes.json lists the scene by name. A template is looked up by its path without the ending, as
// in "templates/outer".
std::vector<DataFile> files() {
    return {{"scenes.json", R"({"scenes": ["Level"]})"},
            {"scenes/Level.json", kScene},
            {"templates/outer.json", kOuter},
            {"templates/inner.json", kInner}};
}

// Compares two recordings step by step, in order. The sizes must match first, since the loop
// indexes both by the length of the first. A failed ASSERT leaves only this function; the caller
// goes on with its next component.
void expectSameSteps(const Tape& a, const Tape& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].flag, b[i].flag);
        EXPECT_EQ(a[i].index, b[i].index);
        // Compared exactly: the numbers have to come back unchanged, not merely close.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(a[i].v[k], b[i].v[k]);
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].field, b[i].field);
        EXPECT_EQ(a[i].op, b[i].op);
        EXPECT_EQ(a[i].tpl, b[i].tpl);
    }
}

// Compares nodes and components by position, so their order has to survive as well. The traces
// name the node or component at which a difference was found.
void expectSame(const Blueprint& a, const Blueprint& b) {
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (size_t i = 0; i < a.nodes.size(); ++i) {
        SCOPED_TRACE("node " + a.nodes[i].name);
        EXPECT_EQ(a.nodes[i].parent, b.nodes[i].parent);
        EXPECT_EQ(a.nodes[i].name, b.nodes[i].name);
        EXPECT_EQ(a.nodes[i].tag, b.nodes[i].tag);
        EXPECT_EQ(a.nodes[i].active, b.nodes[i].active);
        EXPECT_EQ(a.nodes[i].position, b.nodes[i].position);
        EXPECT_EQ(a.nodes[i].rotation, b.nodes[i].rotation);
        EXPECT_EQ(a.nodes[i].scale, b.nodes[i].scale);
    }
    ASSERT_EQ(a.components.size(), b.components.size());
    for (size_t i = 0; i < a.components.size(); ++i) {
        SCOPED_TRACE("component " + std::to_string(i));
        EXPECT_EQ(a.components[i].node, b.components[i].node);
        EXPECT_EQ(a.components[i].type, b.components[i].type);
        // A recording may serve several components, so where its steps apply is kept with the
        // component in these two bases. They are compared here apart from the recording.
        EXPECT_EQ(a.components[i].nodeBase, b.components[i].nodeBase);
        EXPECT_EQ(a.components[i].componentBase, b.components[i].componentBase);
        expectSameSteps(*a.components[i].fields, *b.components[i].fields);
    }
}

// Which recordings are one and the same, as first-seen numbers.
std::vector<int> sharing(const std::vector<const Blueprint*>& blueprints) {
    // The two sides hold their recordings at different addresses, so these are numbered as they
    // first appear: recordings A, B, A give 0, 1, 0 on either side.
    std::map<const Tape*, int> seen;
    std::vector<int> out;
    for (const Blueprint* b : blueprints)
        for (const ComponentDesc& c : b->components)
            out.push_back(seen.emplace(c.fields.get(), static_cast<int>(seen.size())).first->second);
    return out;
}

// The loaded templates, by path, but for `missing`.
class Lookup final : public TemplateLookup {
public:
    // Keeps a reference to the contents, which must outlive the lookup, but its own copy of the
    // missing path.
    Lookup(const CatalogContents& contents, std::string missing = {}) : contents_(contents), missing_(std::move(missing)) {}
    const DataTemplate* find(std::string_view path) const override {
        auto it = contents_.templates.find(path);
        // The missing path is answered with null even when the contents do hold it, which stands
        // in for data that has lost a template.
        return path == missing_ || it == contents_.templates.end() ? nullptr : it->second.get();
    }
    std::string fileOf(std::string_view path) const override { return std::string(path); }
    const Blueprint& compiled(const DataTemplate& t, const Where&) override { return t.blueprint(); }

private:
    const CatalogContents& contents_;
    std::string missing_;
};

// Loads the data and writes the bytes anew for each test. The component types are registered
// before loading, as the scene names them. A fatal failure in SetUp keeps the test body from
// running, so tests can rely on both templates and on non-empty bytes.
class BlueprintFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::registerTestComponents();
        const std::vector<DataFile> data = files();
        contents = CatalogLoader("data", data).load();
        // The order given here is the order in which the templates are expected back.
        along = {lookup.find("templates/outer"), lookup.find("templates/inner")};
        ASSERT_TRUE(along[0] && along[1]);
        bytes = BlueprintFile::write(contents.scenes.at("Level"), along);
        ASSERT_FALSE(bytes.empty());
    }

    CatalogContents contents;
    // Refers to contents, so it is declared after it. SetUp assigns into that same object, and the
    // lookup then finds what was loaded.
    Lookup lookup{contents};
    std::vector<const DataTemplate*> along;
    std::string bytes;
};

TEST_F(BlueprintFileTest, WhatIsReadBackIsWhatWasCompiled) {
    const auto back = BlueprintFile::read(bytes, lookup);
    ASSERT_TRUE(back);
    expectSame(contents.scenes.at("Level"), back->scene);
    ASSERT_EQ(back->templates.size(), 2u);
    for (size_t i = 0; i < along.size(); ++i) {
        SCOPED_TRACE(along[i]->path());
        // The template must be the very object the lookup returned, not an equal copy.
        EXPECT_EQ(back->templates[i].of, along[i]);
        expectSame(along[i]->blueprint(), back->templates[i].blueprint);
    }
    // Scene and templates are numbered in one go, so a recording shared between the scene and a
    // template counts as well as one shared within the scene.
    EXPECT_EQ(sharing({&contents.scenes.at("Level"), &along[0]->blueprint(), &along[1]->blueprint()}),
              sharing({&back->scene, &back->templates[0].blueprint, &back->templates[1].blueprint}));
}

TEST_F(BlueprintFileTest, BytesCutChangedOrNamingWhatTheDataLacksAreRefused) {
    // Tries every shorter length, from no bytes at all to one byte missing, so there is no point
    // at which a cut file passes for a whole one.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(BlueprintFile::read(std::string_view(bytes).substr(0, n), lookup)) << "cut to " << n << " bytes";
    // The reader must use up its input exactly; bytes left over are refused too.
    EXPECT_FALSE(BlueprintFile::read(bytes + "x", lookup)) << "a byte more";
    std::string otherMagic = bytes;
    otherMagic[0] ^= 1;
    EXPECT_FALSE(BlueprintFile::read(otherMagic, lookup));

    // The bytes are whole here and only the lookup differs, so it is the missing template that
    // gets them refused.
    EXPECT_FALSE(BlueprintFile::read(bytes, Lookup(contents, "templates/inner"))) << "a template the data lacks";

    // A changed byte anywhere may still read as something, but never reads
    // outside what was read (the sanitizers' builds watch that).
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Starts from a fresh copy, so exactly one byte is wrong at a time; the xor is with a
        // value other than zero and therefore always changes it. The result is dropped, since
        // either outcome is allowed.
        std::string changed = bytes;
        changed[i] = static_cast<char>(changed[i] ^ 0x5a);
        (void)BlueprintFile::read(changed, lookup);
    }
}

}  // namespace

// The OBJ pre-pass: what the parser is handed of a map, and the caps held
// before it reads a line.
#include "obj_prepass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine::obj;

std::vector<unsigned char> Bytes(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string Text(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Repeated(const std::string& line, size_t times) {
    std::string text;
    text.reserve(line.size() * times);
    for (size_t i = 0; i < times; i++) text += line;
    return text;
}

// What the parser is handed of `obj`, or the refusal.
std::string Prepared(const std::string& obj, size_t* degenerate = nullptr) {
    ParserText out;
    std::string refusal;
    if (!PrepareForParser(Bytes(obj), out, refusal)) return "refused: " + refusal;
    if (degenerate != nullptr) *degenerate = out.degenerateFaces;
    return Text(out.text);
}

// "f" and `count` corners, corner k being "k".
std::string Face(size_t count) {
    std::string face = "f";
    for (size_t k = 1; k <= count; k++) face.append(" ").append(std::to_string(k));
    return face + "\n";
}

// Every cap at its limit and one past it.
TEST(ObjPrepass, CapsHoldAtTheirLimitAndRefuseOnePast) {
    // The largest face within the vertex cap: (corners - 2) * 3 drawn vertices.
    const size_t widest = MAX_MODEL_VERTICES / 3 + 2;
    std::string names;
    for (size_t i = 0; i < MAX_MODEL_LIBRARY_NAMES; i++) names += " n" + std::to_string(i);
    struct Case {
        const char* name;
        std::string obj;
        const char* refusal;  // nullptr: handed on
    } cases[] = {
        {"positions at the cap", Repeated("v \n", MAX_MODEL_ATTRIBUTES), nullptr},
        {"positions past the cap", Repeated("v \n", MAX_MODEL_ATTRIBUTES + 1),
         "More than 4194304 vertex positions"},
        {"texture coordinates at the cap", Repeated("vt\t\n", MAX_MODEL_ATTRIBUTES), nullptr},
        {"texture coordinates past the cap", Repeated("vt\t\n", MAX_MODEL_ATTRIBUTES + 1),
         "More than 4194304 texture coordinates"},
        {"normals at the cap", Repeated(" vn 0\n", MAX_MODEL_ATTRIBUTES), nullptr},
        {"normals past the cap", Repeated(" vn 0\n", MAX_MODEL_ATTRIBUTES + 1), "More than 4194304 normals"},
        {"a face at the vertex cap", Face(widest), nullptr},
        {"a face past the vertex cap", Face(widest + 1), "More than 4194304 vertices"},
        {"triangles at the vertex cap", Repeated("f 1 2 3\n", MAX_MODEL_VERTICES / 3), nullptr},
        {"triangles past the vertex cap", Repeated("f 1 2 3\n", MAX_MODEL_VERTICES / 3 + 1),
         "More than 4194304 vertices"},
        {"mesh statements at the cap",
         Repeated("o a\ng\tb\nusemtlc\n", MAX_MODEL_MESH_STATEMENTS / 4) +
             Repeated("usemtl d\n", MAX_MODEL_MESH_STATEMENTS / 4),
         nullptr},
        {"mesh statements past the cap", Repeated("o a\ng\tb\nusemtlc\n", MAX_MODEL_MESH_STATEMENTS / 3 + 1),
         "More than 65536 object, group and material statements"},
        {"library names at the cap", "mtllib" + names + "\n", nullptr},
        {"library names past the cap", "mtllib" + names + "\nmtllib x\n",
         "More than 1024 material library names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string prepared = Prepared(c.obj);
        if (!prepared.starts_with("refused")) prepared = "handed on";
        EXPECT_EQ(prepared, c.refusal == nullptr ? "handed on" : std::string("refused: ") + c.refusal);
    }
}

// Only what becomes part of a level reaches the parser; every line keeps its
// line break, so the parser's line numbers are the file's.
TEST(ObjPrepass, StatementsNeverDrawnAreLeftOut) {
    static const char obj[] =
        "# a comment\r\n"
        "mtllib level.mtl\n"
        "v 0 0 0\n v 1 0 0\n\tv 0 1 0 1 1 1\nvt 0 1\nvn 0 0 1\n"
        "vp 0.5\nvw 1 0 0.5\nl 1 2\np 1\nt crease 2/0/0 1 2\ns 1\ncurv 0 1 1 2\n"
        "o box\ng walls north\nusemtl red\n"
        "f 1 2 3\nf 1/1/1 2/1/1 3/1/1\nf 1\nf 1 2\nf\t\n"
        "f 0\n"  // fails the parser: handed on
        "g\t\nvn\nv\nfoo\0v 1 2 3\n";
    const std::string expected =
        "\r\n"
        "mtllib level.mtl\n"
        "v 0 0 0\n v 1 0 0\n\tv 0 1 0 1 1 1\nvt 0 1\nvn 0 0 1\n"
        "\n\n\n\n\n\n\n"
        "o box\ng g\nusemtl red\n"
        "f 1 2 3\nf 1/1/1 2/1/1 3/1/1\n\n\n\n"
        "f 0\n"
        "g g\n\n\n\n";
    size_t degenerate = 0;
    EXPECT_EQ(Prepared(std::string(obj, sizeof obj - 1), &degenerate), expected);
    EXPECT_EQ(degenerate, 3u);
}

// A library named again is looked for once; backslashes in library names are
// folder separators, but one before a space keeps the space in the name.
TEST(ObjPrepass, LibrariesAreNamedOnceWithSlashesBetweenFolders) {
    const std::string obj = Repeated("mtllib a.mtl\n", 20) +
                            "mtllib sub\\x.mtl\nmtllib my\\ lib.mtl\nmtllib\tsub/x.mtl\nmtllib a.mtl b.mtl\n";
    EXPECT_EQ(Prepared(obj), "mtllib a.mtl\n" + std::string(19, '\n') +
                                 "mtllib sub/x.mtl\nmtllib my\\ lib.mtl\n\nmtllib a.mtl b.mtl\n");
}

TEST(ObjPrepass, TextureNamesInLibrariesUseSlashes) {
    std::vector<unsigned char> mtl = Bytes(
        "newmtl a\nKd 1 0 0\nmap_Kd textures\\a.png\n  map_Kd -clamp on sub\\b c\\d.png\r\nmap_Ks s\\t.png\n"
        "map_Kdx\\y\n");
    UseSlashesInTextureNames(mtl);
    EXPECT_EQ(
        Text(mtl),
        "newmtl a\nKd 1 0 0\nmap_Kd textures/a.png\n  map_Kd -clamp on sub/b c/d.png\r\nmap_Ks s\\t.png\n"
        "map_Kdx\\y\n");
    EXPECT_EQ(MostMaterials(mtl), 1u);
    EXPECT_EQ(MostMaterials(Bytes("# none\n")), 1u);
    EXPECT_EQ(MostMaterials(Bytes("newmtl a\n\tnewmtl b\nnewmtlc\nnewmtl\n")), 3u);
}

// The faces a long face is handed on as, each as its list of corners.
std::vector<std::vector<int>> HandedOnFaces(size_t corners) {
    std::vector<std::vector<int>> faces;
    const std::string prepared = Prepared(Face(corners));
    size_t start = 0;
    while (start < prepared.size()) {
        const size_t end = prepared.find('\n', start);
        std::vector<int> face;
        const std::string line = prepared.substr(start, end - start);
        for (size_t at = 2; at < line.size();) {
            size_t next = line.find(' ', at);
            if (next == std::string::npos) next = line.size();
            face.push_back(std::stoi(line.substr(at, next - at)));
            at = next + 1;
        }
        faces.push_back(face);
        start = end + 1;
    }
    return faces;
}

// A face too long for the parser is handed on as faces that are the fan of
// the whole face: each fans from its first corner, takes up where the one
// before ended and has at most 255 corners, none four (a quad would be cut
// along its shorter diagonal, not as the fan).
TEST(ObjPrepass, LongFacesAreHandedOnAsTheFanOfTheWholeFace) {
    for (size_t corners : {255u, 256u, 257u, 258u, 509u, 510u, 511u, 763u, 1000u}) {
        SCOPED_TRACE(corners);
        const std::vector<std::vector<int>> faces = HandedOnFaces(corners);
        std::vector<std::vector<int>> triangles;
        for (const std::vector<int>& face : faces) {
            ASSERT_GE(face.size(), 3u);
            EXPECT_LE(face.size(), MAX_PARSED_CORNERS);
            EXPECT_NE(face.size(), 4u);
            for (size_t k = 1; k + 1 < face.size(); k++) triangles.push_back({face[0], face[k], face[k + 1]});
        }
        ASSERT_EQ(triangles.size(), corners - 2);
        for (size_t t = 0; t < triangles.size(); t++) {
            const std::vector<int> fan = {1, int(t) + 2, int(t) + 3};
            ASSERT_EQ(triangles[t], fan) << "triangle " << t;
        }
    }
}

// The parser's warnings as one log line: each message once, in order, and
// no longer than asked.
TEST(ObjPrepass, ParserMessagesBecomeOneBoundedLine) {
    EXPECT_EQ(ParserMessageLine("material [ 'x' ] not found in .mtl\n"),
              "material [ 'x' ] not found in .mtl");
    EXPECT_EQ(ParserMessageLine("Failed to load material file(s). Use default material.\n"),
              "Failed to load material file(s). Use default material");
    EXPECT_EQ(ParserMessageLine(Repeated("a.\nb\n\n", 100000) + "c\r\n"), "a. b c");
    const std::string line = ParserMessageLine(Repeated("x", 5000) + "\n", 100);
    EXPECT_EQ(line, Repeated("x", 100) + " ...");
    // Cut between characters, never inside one.
    EXPECT_EQ(ParserMessageLine("ab\xC3\xA9\xC3\xA9", 3), "ab ...");
    EXPECT_EQ(ParserMessageLine(""), "");
}

}  // namespace

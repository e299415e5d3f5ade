// The OBJ text a map holds, read the way the parser will read it, before the
// parser sees it: what the parser would allocate for is counted and held to
// the model caps, and only the statements that become part of a level are
// handed on. Maps come from anyone, and the parser allocates for everything
// it reads before any cap after it could look.
#ifndef ENGINE_OBJ_PREPASS_H
#define ENGINE_OBJ_PREPASS_H

#include <cstddef>
#include <string>
#include <vector>

namespace engine::obj {

// Caps on what one model may become, far above any map built of boxes (the
// demo city has 217 meshes and under 8,000 vertices). Each mesh costs a vertex
// array and its buffers in the driver, each vertex 32 bytes in memory and as
// much again on the GPU; without caps a small file of many tiny objects (each
// a few bytes of text) exhausts both in the upload.
constexpr std::size_t MAX_MODEL_MESHES = 16384;
constexpr std::size_t MAX_MODEL_VERTICES = std::size_t(4) << 20;  // 128 MiB of vertex data

// The parser keeps a record of a few hundred bytes for every object, group or
// material change that holds faces (a million of them in a 12 MB file took
// over 350 MiB); so the statements that may start a mesh ("o", "g",
// "usemtl") are counted in the text first. An exporter writes up to three of
// them per mesh, so four per mesh of the mesh cap keeps every model the mesh
// cap admits, and bounds the records at about 20 MiB.
constexpr std::size_t MAX_MODEL_MESH_STATEMENTS = 4 * MAX_MODEL_MESHES;

// Positions, texture coordinates and normals, each: the parser keeps up to 24
// bytes of each, so a file of short "v" lines would take ten times its size.
// A level can't use more of any of them than it draws vertices.
constexpr std::size_t MAX_MODEL_ATTRIBUTES = MAX_MODEL_VERTICES;

// Names of material libraries: each one the parser is given is looked for,
// and warned about when it can't be read. A map names one or two.
constexpr std::size_t MAX_MODEL_LIBRARY_NAMES = 1024;

// The parser keeps an untriangulated face's corner count in a byte, so a
// longer face is handed on as consecutive faces that fan from its first
// corner, each of at most this many corners.
constexpr std::size_t MAX_PARSED_CORNERS = 255;

// What the parser is to read of one OBJ file.
struct ParserText {
    std::vector<unsigned char> text;
    // Faces of fewer than three corners: never drawn, so left out.
    std::size_t degenerateFaces = 0;
};

// Reads `file` as the parser would and writes into `out` the text it is to
// parse: positions, texture coordinates, normals, faces of three corners or
// more (longer ones cut as above), objects, groups (their names dropped: the
// parser keeps a string for each word of one, and nothing reads them) and
// materials, and each distinct "mtllib" statement once, its backslashes taken
// as folder separators. Everything else (lines, points, tags, skin weights,
// smoothing groups, comments) is left out; every line keeps its line break,
// so that the parser's line numbers stay the file's. False, with `refusal`
// naming the cap ("More than 4194304 vertices"), for a file past a cap.
bool PrepareForParser(const std::vector<unsigned char>& file, ParserText& out, std::string& refusal);

// How many materials the parser may make of an MTL library: one per "newmtl",
// and one for a library without any.
std::size_t MostMaterials(const std::vector<unsigned char>& library);

// Makes every backslash in the texture names of an MTL library's "map_Kd"
// statements a slash: maps made on Windows name files in folders that way.
void UseSlashesInTextureNames(std::vector<unsigned char>& library);

// The parser's warning and error text as one log line: each distinct message
// once, in order, at most `maxLength` bytes of them.
std::string ParserMessageLine(const std::string& text, std::size_t maxLength = 1024);

}  // namespace engine::obj

#endif  // ENGINE_OBJ_PREPASS_H

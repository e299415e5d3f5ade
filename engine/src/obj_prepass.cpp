// The OBJ pre-pass (obj_prepass.h). Lines and statements are told apart here
// exactly as the parser tells them apart: a statement counted differently
// here would reach the parser uncounted.
#include "obj_prepass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

namespace engine::obj {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

// One line of the text as the parser splits it (at "\n", "\r" or both): its
// bytes, the part of them the parser reads (up to a null byte), and the run of
// line breaks after it.
struct Line {
    std::string_view whole;
    std::string_view content;
    std::string_view ending;
};

template <typename Visit>
void EachLine(const std::vector<unsigned char>& text, Visit&& visit) {
    const char* const end = reinterpret_cast<const char*>(text.data()) + text.size();
    for (const char* line = reinterpret_cast<const char*>(text.data()); line < end;) {
        const char* stop = line;
        while (stop < end && *stop != '\n' && *stop != '\r') stop++;
        const char* next = stop;
        while (next < end && (*next == '\n' || *next == '\r')) next++;
        const std::string_view whole(line, static_cast<std::size_t>(stop - line));
        visit(Line{whole, whole.substr(0, whole.find('\0')),
                   std::string_view(stop, static_cast<std::size_t>(next - stop))});
        line = next;
    }
}

enum class Statement { Other, Position, TexCoord, Normal, Face, UseMaterial, Library, Group, Object };

// The statement a line holds; `arguments` gets what follows the keyword and
// the one blank the parser steps over with it (for faces and libraries).
Statement Classify(std::string_view content, std::string_view& arguments) {
    std::string_view t = content.substr(std::min(content.find_first_not_of(" \t"), content.size()));
    auto at = [&t](std::size_t k) { return k < t.size() ? t[k] : '\0'; };
    if (at(0) == 'v' && Blank(at(1))) return Statement::Position;
    if (at(0) == 'v' && at(1) == 'n' && Blank(at(2))) return Statement::Normal;
    if (at(0) == 'v' && at(1) == 't' && Blank(at(2))) return Statement::TexCoord;
    if (at(0) == 'f' && Blank(at(1))) {
        arguments = t.substr(2);
        return Statement::Face;
    }
    // "usemtl" needs no blank after it; "mtllib" does.
    if (t.starts_with("usemtl")) return Statement::UseMaterial;
    if (t.starts_with("mtllib") && Blank(at(6))) {
        arguments = t.substr(7);
        return Statement::Library;
    }
    if (at(0) == 'g' && Blank(at(1))) return Statement::Group;
    if (at(0) == 'o' && Blank(at(1))) return Statement::Object;
    return Statement::Other;
}

// The words of `text` between blanks.
void Words(std::string_view text, std::vector<std::string_view>& words) {
    words.clear();
    for (std::size_t at = 0; at < text.size();) {
        if (Blank(text[at])) {
            at++;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !Blank(text[end])) end++;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

// Whether the parser reads one corner ("i", "i/j", "i//k" or "i/j/k") at
// `token` without failing: it fails the whole model at an index of 0, or at
// none. The same steps as the parser's, over the same null-terminated text.
bool CornerParses(const char*& token) {
    auto index = [&token] {
        const bool read = std::atoi(token) != 0;
        token += std::strcspn(token, "/ \t\r");
        return read;
    };
    if (!index()) return false;
    if (*token != '/') return true;
    token++;
    if (*token == '/') {
        token++;
        return index();
    }
    if (!index()) return false;
    if (*token != '/') return true;
    token++;
    return index();
}

// Whether a corner is a plain index of up to nine digits, not 0: one the
// parser reads.
bool PlainIndex(std::string_view corner) {
    return !corner.empty() && corner.size() <= 9 && corner[0] >= '1' && corner[0] <= '9' &&
           std::all_of(corner.begin(), corner.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the parser reads a whole face line of these corners without failing.
bool FaceParses(std::string_view content, const std::vector<std::string_view>& corners) {
    if (std::all_of(corners.begin(), corners.end(), PlainIndex)) return true;
    const std::string line(content);
    const char* token = line.c_str();
    token += std::strspn(token, " \t") + 2;  // "f" and its blank
    token += std::strspn(token, " \t");
    while (*token != '\0') {
        if (!CornerParses(token)) return false;
        token += std::strspn(token, " \t\r");
    }
    return true;
}

// The names the parser makes of a "mtllib" statement's arguments: split at
// spaces, a backslash keeping the character after it, empty names skipped but
// the last.
std::size_t LibraryNames(std::string_view arguments) {
    std::size_t names = 0, length = 0;
    bool escaped = false;
    for (char c : arguments) {
        if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
            continue;
        } else if (c == ' ') {
            if (length > 0) names++;
            length = 0;
            continue;
        }
        length++;
    }
    return names + 1;
}

// Backslashes in a library's names as slashes, but one before a space, which
// keeps the space in the name (a Windows name does not end in a backslash).
std::string LibraryNamesWithSlashes(std::string_view arguments) {
    std::string names(arguments);
    for (std::size_t i = 0; i < names.size(); i++) {
        if (names[i] != '\\') continue;
        if (i + 1 < names.size() && names[i + 1] == ' ') {
            i++;
        } else {
            names[i] = '/';
        }
    }
    return names;
}

void Append(std::vector<unsigned char>& out, std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    out.insert(out.end(), bytes, bytes + text.size());
}

// A face of more than MAX_PARSED_CORNERS corners as consecutive faces that fan
// from its first corner, each taking up where the one before ended: the same
// triangles in the same order. None of them has four corners, which would be
// cut along its shorter diagonal rather than as part of the fan.
void AppendSplitFace(std::vector<unsigned char>& out, const std::vector<std::string_view>& corners) {
    const std::size_t count = corners.size();
    for (std::size_t first = 1; first + 1 < count;) {
        std::size_t last = std::min(first + MAX_PARSED_CORNERS - 2, count - 1);
        if (last + 3 == count) last--;  // the last face gets five corners instead of four
        if (first > 1) Append(out, "\n");
        Append(out, "f ");
        Append(out, corners[0]);
        for (std::size_t k = first; k <= last; k++) {
            Append(out, " ");
            Append(out, corners[k]);
        }
        first = last;
    }
}

// A count held to its cap: false, with the refusal, once past it.
bool Within(std::size_t& count, std::size_t more, std::size_t cap, const char* what, std::string& refusal) {
    count += more;
    if (count <= cap) return true;
    refusal = "More than " + std::to_string(cap) + " " + what;
    return false;
}

}  // namespace

bool PrepareForParser(const std::vector<unsigned char>& file, ParserText& out, std::string& refusal) {
    out = ParserText{};
    // Room for the whole file and the corners long faces repeat.
    out.text.reserve(file.size() + file.size() / 16);
    std::size_t positions = 0, texCoords = 0, normals = 0, vertices = 0, meshStatements = 0, libraryNames = 0;
    std::set<std::string> libraries;
    std::vector<std::string_view> corners;
    bool within = true;
    EachLine(file, [&](const Line& line) {
        if (!within) return;
        std::string_view arguments;
        const Statement statement = Classify(line.content, arguments);
        switch (statement) {
            case Statement::Other:
                Append(out.text, line.ending);
                return;
            case Statement::Position:
                within = Within(positions, 1, MAX_MODEL_ATTRIBUTES, "vertex positions", refusal);
                break;
            case Statement::TexCoord:
                within = Within(texCoords, 1, MAX_MODEL_ATTRIBUTES, "texture coordinates", refusal);
                break;
            case Statement::Normal:
                within = Within(normals, 1, MAX_MODEL_ATTRIBUTES, "normals", refusal);
                break;
            case Statement::UseMaterial:
            case Statement::Object:
            case Statement::Group:
                within = Within(meshStatements, 1, MAX_MODEL_MESH_STATEMENTS,
                                "object, group and material statements", refusal);
                if (within && statement == Statement::Group) {
                    Append(out.text, "g g");
                    Append(out.text, line.ending);
                    return;
                }
                break;
            case Statement::Library: {
                std::string names = LibraryNamesWithSlashes(arguments);
                // A statement made before is left out: the parser would look
                // again (and warn again) for every library it can't read.
                if (libraries.count(names) == 0) {
                    within = Within(libraryNames, LibraryNames(names), MAX_MODEL_LIBRARY_NAMES,
                                    "material library names", refusal);
                    Append(out.text, line.content.substr(0, line.content.size() - arguments.size()));
                    Append(out.text, names);
                    libraries.insert(std::move(names));
                }
                Append(out.text, line.ending);
                return;
            }
            case Statement::Face:
                Words(arguments, corners);
                if (corners.size() < 3) {
                    // A face the parser would fail at stays, so that it still
                    // fails the model.
                    if (FaceParses(line.content, corners)) {
                        out.degenerateFaces++;
                        Append(out.text, line.ending);
                        return;
                    }
                    break;
                }
                within = Within(vertices, (corners.size() - 2) * 3, MAX_MODEL_VERTICES, "vertices", refusal);
                if (within && corners.size() > MAX_PARSED_CORNERS) {
                    AppendSplitFace(out.text, corners);
                    Append(out.text, line.ending);
                    return;
                }
                break;
        }
        Append(out.text, std::string_view(line.whole.data(), line.whole.size() + line.ending.size()));
    });
    if (!within) out = ParserText{};
    return within;
}

std::size_t MostMaterials(const std::vector<unsigned char>& library) {
    std::size_t found = 0;
    EachLine(library, [&found](const Line& line) {
        std::string_view t =
            line.content.substr(std::min(line.content.find_first_not_of(" \t"), line.content.size()));
        if (t.starts_with("newmtl") && (t.size() == 6 || Blank(t[6]))) found++;
    });
    return std::max<std::size_t>(found, 1);
}

void UseSlashesInTextureNames(std::vector<unsigned char>& library) {
    const char* const base = reinterpret_cast<const char*>(library.data());
    EachLine(library, [&](const Line& line) {
        const std::size_t start = line.content.find_first_not_of(" \t");
        if (start == std::string_view::npos) return;
        std::string_view t = line.content.substr(start);
        if (!t.starts_with("map_Kd") || t.size() < 7 || !Blank(t[6])) return;
        const std::size_t offset = static_cast<std::size_t>(t.data() - base);
        std::replace(library.begin() + static_cast<std::ptrdiff_t>(offset),
                     library.begin() + static_cast<std::ptrdiff_t>(offset + t.size()), '\\', '/');
    });
}

std::string ParserMessageLine(const std::string& text, std::size_t maxLength) {
    std::set<std::string_view> seen;
    std::string line;
    for (std::size_t start = 0; start < text.size() && line.size() <= maxLength;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view message(text.data() + start, end - start);
        start = end + 1;
        if (message.empty() || !seen.insert(message).second) continue;
        if (!line.empty()) line += ' ';
        line += message;
    }
    auto trim = [&line] {
        while (!line.empty() && (line.back() == '.' || line.back() == ' ')) line.pop_back();
    };
    trim();
    if (line.size() > maxLength) {
        std::size_t cut = maxLength;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) cut--;  // whole characters
        line.resize(cut);
        trim();
        line += " ...";
    }
    return line;
}

}  // namespace engine::obj

#include "font_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::font_check {

namespace {

constexpr int MAX_COMPOSITE_DEPTH = 8;
constexpr std::uint64_t MAX_GLYPH_VERTICES = std::uint64_t(1) << 16;
constexpr std::uint32_t TAG_TRUE_TYPE = 0x00010000, TAG_TRUE = 0x74727565, TAG_COLLECTION = 0x74746366;

struct Bytes {
    const unsigned char* data;
    std::size_t size;
    bool Has(std::uint64_t at, std::uint64_t count) const { return at <= size && count <= size - at; }
    std::uint32_t U8(std::uint64_t at) const { return data[at]; }
    std::uint32_t U16(std::uint64_t at) const { return std::uint32_t(data[at]) << 8 | data[at + 1]; }
    int S16(std::uint64_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const { return U16(at) << 16 | U16(at + 2); }
};

struct Table {
    std::uint32_t offset = 0, length = 0;
};

struct Glyph {
    enum State { UNSEEN, OPEN, DONE } state = UNSEEN;
    std::uint64_t vertices = 0;
    Extent extent;
};

struct Font {
    Bytes bytes;
    std::uint32_t start = 0;
    Table glyf;
    std::vector<std::uint32_t> loca;  // byte offsets into glyf, numGlyphs + 1 of them
    std::vector<Glyph> glyphs;
    std::string* why;
};

bool Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

void Include(Extent& extent, double x, double y) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    int cx = static_cast<int>(std::ceil(x)), cy = static_cast<int>(std::ceil(y));
    if (extent.empty) {
        extent = Extent{false, ix, iy, cx, cy};
        return;
    }
    extent.xMin = std::min(extent.xMin, ix);
    extent.yMin = std::min(extent.yMin, iy);
    extent.xMax = std::max(extent.xMax, cx);
    extent.yMax = std::max(extent.yMax, cy);
}

// The first table with this tag, as stb_truetype finds it (offset 0: none).
Table FindTable(const Bytes& b, std::uint32_t start, const char* tag) {
    std::uint32_t count = b.U16(start + 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t record = start + 12 + 16 * std::uint64_t(i);
        if (std::memcmp(b.data + record, tag, 4) == 0) return Table{b.U32(record + 8), b.U32(record + 12)};
    }
    return Table{};
}

// The character map subtable stb_truetype will use: every read its lookups make stays inside it.
bool CheckCharacterMap(const Bytes& b, Table cmap, std::string* why) {
    if (cmap.length < 4) return Fail(why, "character map too short");
    std::uint32_t records = b.U16(cmap.offset + 2);
    if (4 + 8 * std::uint64_t(records) > cmap.length) return Fail(why, "character map records outside it");
    std::uint64_t chosen = 0;
    bool found = false;
    for (std::uint32_t i = 0; i < records; ++i) {
        std::uint64_t record = cmap.offset + 4 + 8 * std::uint64_t(i);
        std::uint32_t platform = b.U16(record), encoding = b.U16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            chosen = b.U32(record + 4);  // the last one listed is the one used
            found = true;
        }
    }
    if (!found) return Fail(why, "no Unicode character map");
    if (chosen >= cmap.length) return Fail(why, "character map subtable outside the table");
    std::uint64_t sub = cmap.offset + chosen, avail = cmap.length - chosen;
    if (avail < 4) return Fail(why, "character map subtable too short");
    std::uint32_t format = b.U16(sub);
    switch (format) {
        case 0:
            if (avail < 6 || b.U16(sub + 2) > avail) return Fail(why, "byte character map outside its table");
            return true;
        case 6:
            if (avail < 10 || 10 + 2 * std::uint64_t(b.U16(sub + 8)) > avail)
                return Fail(why, "trimmed character map outside its table");
            return true;
        case 4: {
            if (avail < 14) return Fail(why, "segment character map too short");
            std::uint32_t segments = b.U16(sub + 6) >> 1;
            if (segments == 0 || 16 + 8 * std::uint64_t(segments) > avail)
                return Fail(why, "segment character map arrays outside its table");
            // The binary search trusts these three; they must be the ones the segment count implies.
            std::uint32_t power = 1, log = 0;
            while (power * 2 <= segments) power *= 2, ++log;
            if ((b.U16(sub + 8) >> 1) != power || b.U16(sub + 10) != log ||
                (b.U16(sub + 12) >> 1) != segments - power)
                return Fail(why, "segment character map search fields do not match its size");
            for (std::uint32_t i = 0; i < segments; ++i) {
                std::uint32_t end = b.U16(sub + 14 + 2 * i), first = b.U16(sub + 16 + 2 * segments + 2 * i);
                std::uint64_t rangeAt = sub + 16 + 6 * std::uint64_t(segments) + 2 * i;
                std::uint32_t range = b.U16(rangeAt);
                if (range == 0 || first > end) continue;
                if (rangeAt + range + 2 * std::uint64_t(end - first) + 2 > sub + avail)
                    return Fail(why, "segment character map glyph array outside its table");
            }
            return true;
        }
        case 12:
        case 13:
            if (avail < 16 || 16 + 12 * std::uint64_t(b.U32(sub + 12)) > avail)
                return Fail(why, "group character map outside its table");
            return true;
        default:
            return Fail(why, "unsupported character map format " + std::to_string(format));
    }
}

bool CheckGlyph(Font& font, int index, int depth);

bool CheckSimpleGlyph(Font& font, Glyph& glyph, std::uint64_t at, std::uint64_t end, int contours) {
    const Bytes& b = font.bytes;
    std::uint64_t ends = at + 10;
    if (ends + 2 * std::uint64_t(contours) + 2 > end)
        return Fail(font.why, "glyph contour ends outside the glyph");
    for (int c = 1; c < contours; ++c)
        if (b.U16(ends + 2 * c) <= b.U16(ends + 2 * (c - 1)))
            return Fail(font.why, "glyph contour ends out of order");
    std::uint64_t points = ends + 2 * std::uint64_t(contours) + 2 + b.U16(ends + 2 * std::uint64_t(contours));
    std::uint32_t count = 1 + b.U16(ends + 2 * std::uint64_t(contours - 1));
    std::vector<unsigned char> flags(count);
    unsigned flag = 0, repeat = 0;
    for (std::uint32_t i = 0; i < count; ++i) {  // as stb_truetype reads them, repeats and all
        if (repeat == 0) {
            if (points >= end) return Fail(font.why, "glyph flags outside the glyph");
            flag = b.U8(points++);
            if (flag & 8) {
                if (points >= end) return Fail(font.why, "glyph flags outside the glyph");
                repeat = b.U8(points++);
            }
        } else {
            --repeat;
        }
        flags[i] = static_cast<unsigned char>(flag);
    }
    std::vector<std::int16_t> xs(count);
    for (int axis = 0; axis < 2; ++axis) {
        unsigned shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
        std::int32_t value = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (flags[i] & shortBit) {
                if (points + 1 > end) return Fail(font.why, "glyph coordinates outside the glyph");
                std::int32_t delta = b.U8(points++);
                value += (flags[i] & sameBit) ? delta : -delta;
            } else if (!(flags[i] & sameBit)) {
                if (points + 2 > end) return Fail(font.why, "glyph coordinates outside the glyph");
                value += b.S16(points);
                points += 2;
            }
            auto stored = static_cast<std::int16_t>(value);
            if (axis == 0)
                xs[i] = stored;
            else
                Include(glyph.extent, xs[i], stored);
        }
    }
    // stb_truetype looks one point past a contour that starts off the curve;
    // for a last contour of one point that is past the end.
    std::uint32_t lastStart = contours > 1 ? b.U16(ends + 2 * std::uint64_t(contours - 2)) + 1u : 0u;
    if (lastStart == count - 1 && !(flags[count - 1] & 1))
        return Fail(font.why, "glyph ends with a lone off-curve point");
    glyph.vertices = count + 2 * std::uint64_t(contours);
    return true;
}

bool CheckCompositeGlyph(Font& font, Glyph& glyph, std::uint64_t at, std::uint64_t end, int depth) {
    const Bytes& b = font.bytes;
    std::uint64_t p = at + 10;
    for (bool more = true; more;) {
        if (p + 4 > end) return Fail(font.why, "glyph component outside the glyph");
        std::uint32_t flags = b.U16(p), child = b.U16(p + 2);
        p += 4;
        if (!(flags & 2)) return Fail(font.why, "glyph component placed by matching points");
        float mtx[6] = {1, 0, 0, 1, 0, 0};
        std::uint64_t need = (flags & 1) ? 4 : 2;
        need += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
        if (p + need > end) return Fail(font.why, "glyph component outside the glyph");
        if (flags & 1) {
            mtx[4] = b.S16(p), mtx[5] = b.S16(p + 2), p += 4;
        } else {
            mtx[4] = static_cast<signed char>(b.U8(p)), mtx[5] = static_cast<signed char>(b.U8(p + 1)),
            p += 2;
        }
        if (flags & 8) {
            mtx[0] = mtx[3] = b.S16(p) / 16384.0f, p += 2;
        } else if (flags & 64) {
            mtx[0] = b.S16(p) / 16384.0f, mtx[3] = b.S16(p + 2) / 16384.0f, p += 4;
        } else if (flags & 128) {
            for (int k = 0; k < 4; ++k) mtx[k] = b.S16(p + 2 * k) / 16384.0f;
            p += 8;
        }
        more = (flags & 32) != 0;
        if (child >= font.glyphs.size()) return Fail(font.why, "glyph component names no glyph");
        if (!CheckGlyph(font, static_cast<int>(child), depth + 1)) return false;
        const Glyph& part = font.glyphs[child];
        glyph.vertices = std::min(glyph.vertices + part.vertices, MAX_GLYPH_VERTICES + 1);
        if (glyph.vertices > MAX_GLYPH_VERTICES) return Fail(font.why, "composite glyph too complex");
        if (part.vertices == 0 || part.extent.empty) continue;
        // stb_truetype's transform, applied to the corners of the part's extent.
        float m = std::sqrt(mtx[0] * mtx[0] + mtx[1] * mtx[1]),
              n = std::sqrt(mtx[2] * mtx[2] + mtx[3] * mtx[3]);
        for (int corner = 0; corner < 4; ++corner) {
            float x = float((corner & 1) ? part.extent.xMax : part.extent.xMin);
            float y = float((corner & 2) ? part.extent.yMax : part.extent.yMin);
            float tx = m * (mtx[0] * x + mtx[2] * y + mtx[4]), ty = n * (mtx[1] * x + mtx[3] * y + mtx[5]);
            if (!(std::fabs(tx) < 32000.0f && std::fabs(ty) < 32000.0f))
                return Fail(font.why, "glyph component moved out of range");
            Include(glyph.extent, tx, ty);
        }
    }
    return true;
}

bool CheckGlyph(Font& font, int index, int depth) {
    Glyph& glyph = font.glyphs[static_cast<size_t>(index)];
    if (glyph.state == Glyph::DONE) return true;
    if (glyph.state == Glyph::OPEN) return Fail(font.why, "composite glyph contains itself");
    if (depth > MAX_COMPOSITE_DEPTH) return Fail(font.why, "composite glyphs nested too deep");
    std::uint64_t at = font.glyf.offset + std::uint64_t(font.loca[index]);
    std::uint64_t end = font.glyf.offset + std::uint64_t(font.loca[index + 1]);
    glyph.state = Glyph::OPEN;
    if (at != end) {
        const Bytes& b = font.bytes;
        if (end - at < 10) return Fail(font.why, "glyph shorter than its header");
        int contours = b.S16(at);
        int xMin = b.S16(at + 2), yMin = b.S16(at + 4), xMax = b.S16(at + 6), yMax = b.S16(at + 8);
        if (xMin > xMax || yMin > yMax) return Fail(font.why, "glyph box upside down");
        bool ok = contours > 0   ? CheckSimpleGlyph(font, glyph, at, end, contours)
                  : contours < 0 ? CheckCompositeGlyph(font, glyph, at, end, depth)
                                 : true;
        if (!ok) return false;
        // The bitmap is sized from the glyph's own box; the outline may reach beyond it.
        Include(glyph.extent, xMin, yMin);
        Include(glyph.extent, xMax, yMax);
    }
    glyph.state = Glyph::DONE;
    return true;
}

}  // namespace

bool Check(const unsigned char* data, std::size_t size, Checked* checked, std::string* why) {
    Bytes b{data, size};
    if (data == nullptr || !b.Has(0, 12)) return Fail(why, "too short for a font");
    std::uint32_t start = 0;
    if (b.U32(0) == TAG_COLLECTION) {
        if (!b.Has(0, 16) || b.U32(8) == 0) return Fail(why, "empty font collection");
        start = b.U32(12);
        if (!b.Has(start, 12)) return Fail(why, "font collection points outside the file");
    }
    std::uint32_t version = b.U32(start);
    if (version != TAG_TRUE_TYPE && version != TAG_TRUE) return Fail(why, "not a TrueType-outline font");
    std::uint32_t tables = b.U16(start + 4);
    if (tables == 0 || !b.Has(start + 12, 16 * std::uint64_t(tables)))
        return Fail(why, "table directory outside the file");
    for (std::uint32_t i = 0; i < tables; ++i) {
        std::uint64_t record = start + 12 + 16 * std::uint64_t(i);
        if (!b.Has(b.U32(record + 8), b.U32(record + 12))) return Fail(why, "a table outside the file");
    }
    Table cmap = FindTable(b, start, "cmap"), loca = FindTable(b, start, "loca"),
          head = FindTable(b, start, "head");
    Table glyf = FindTable(b, start, "glyf"), hhea = FindTable(b, start, "hhea"),
          hmtx = FindTable(b, start, "hmtx");
    Table maxp = FindTable(b, start, "maxp");
    for (const Table* t : {&cmap, &loca, &head, &glyf, &hhea, &hmtx, &maxp})
        if (t->offset == 0) return Fail(why, "a required table is missing");
    if (head.length < 54) return Fail(why, "head table too short");
    std::uint32_t unitsPerEm = b.U16(head.offset + 18), locaFormat = b.U16(head.offset + 50);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return Fail(why, "units per em out of range");
    if (locaFormat > 1) return Fail(why, "unknown glyph location format");
    if (maxp.length < 6) return Fail(why, "maxp table too short");
    std::uint32_t numGlyphs = b.U16(maxp.offset + 4);
    if (numGlyphs == 0) return Fail(why, "no glyphs");
    if (hhea.length < 36) return Fail(why, "hhea table too short");
    if (b.S16(hhea.offset + 4) - b.S16(hhea.offset + 6) <= 0)
        return Fail(why, "no height between ascent and descent");
    std::uint32_t longMetrics = b.U16(hhea.offset + 34);
    if (longMetrics == 0) return Fail(why, "no horizontal metrics");
    std::uint64_t metricsBytes = 4 * std::uint64_t(longMetrics) +
                                 2 * std::uint64_t(numGlyphs > longMetrics ? numGlyphs - longMetrics : 0);
    if (hmtx.length < metricsBytes) return Fail(why, "horizontal metrics outside their table");
    if (!CheckCharacterMap(b, cmap, why)) return false;

    Font font{b, start, glyf, {}, std::vector<Glyph>(numGlyphs), why};
    std::uint64_t entry = locaFormat == 0 ? 2 : 4;
    if (loca.length < (std::uint64_t(numGlyphs) + 1) * entry)
        return Fail(why, "glyph locations outside their table");
    font.loca.resize(numGlyphs + 1);
    for (std::uint32_t i = 0; i <= numGlyphs; ++i) {
        std::uint64_t at = loca.offset + i * entry;
        font.loca[i] = locaFormat == 0 ? b.U16(at) * 2 : b.U32(at);
        if (font.loca[i] > glyf.length || (i > 0 && font.loca[i] < font.loca[i - 1]))
            return Fail(why, "glyph locations out of order or outside the glyph table");
    }
    for (std::uint32_t g = 0; g < numGlyphs; ++g)
        if (!CheckGlyph(font, static_cast<int>(g), 0)) return false;

    checked->fontOffset = static_cast<int>(start);
    checked->numGlyphs = static_cast<int>(numGlyphs);
    checked->outlines.resize(numGlyphs);
    for (std::uint32_t g = 0; g < numGlyphs; ++g) checked->outlines[g] = font.glyphs[g].extent;
    return true;
}

}  // namespace engine::font_check

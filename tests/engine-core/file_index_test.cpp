// The files one load has read, found again by identity: a file is found
// whatever spelling reached it, and a file whose identity is unknown (file
// number 0, which some network and FUSE file systems give every file) is
// never taken for another.
#include <gtest/gtest.h>

#include "file_access.h"

namespace {

using engine::files::FileAway;
using engine::files::FileIdentity;
using engine::files::FileIndex;
using engine::files::FindFile;

TEST(FileIndex, FindsAFileByItsIdentityAndNeverOneOfUnknownIdentity) {
    FileIndex index;
    FileAway(index, FileIdentity{5, 7}, 0);
    FileAway(index, FileIdentity{5, 0}, 1);  // unknown
    FileAway(index, FileIdentity{0, 0}, 2);
    struct Case {
        FileIdentity identity;
        const std::size_t* expected;
    };
    const std::size_t first = 0;
    const Case cases[] = {
        {{5, 7}, &first},   // the file read before
        {{6, 7}, nullptr},  // the same number on another device
        {{5, 8}, nullptr},  // another file
        {{5, 0}, nullptr},  // unknown, as filed: a second file of unknown identity is new
        {{0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.identity.device) + ":" + std::to_string(c.identity.file));
        const std::size_t* found = FindFile(index, c.identity);
        ASSERT_EQ(found == nullptr, c.expected == nullptr);
        if (found != nullptr) {
            EXPECT_EQ(*found, *c.expected);
        }
    }
}

}  // namespace

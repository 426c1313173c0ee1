// Both programs name their version, the project's, and start nothing else.
#include <string>

#include "cli_run.h"
#include "tavrim_version.h"

#ifdef TAVRIM_CLI

using VersionTest = tavrim::testing::CliDirTest;

TEST_F(VersionTest, CommandLineProgramPrintsTheProjectVersion) {
    const auto r = Run("--version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("tavrim-cli ") + TAVRIM_VERSION + "\n");
    EXPECT_EQ(r.err, "");
}

#endif

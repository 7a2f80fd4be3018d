// Tests of task paths and task folders.
#include "commands/task_folders.h"

#include <gtest/gtest.h>

#include "reported_errors.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

struct IdCase {
  std::string id;
  bool valid;
};

class TaskIdTest : public HostTest, public ::testing::WithParamInterface<IdCase> {};

// Each id is tried on its own and then as the second level below a valid parent. For a refused id
// even the parent must be absent, which shows that the whole path is checked before the first
// folder is created.
TEST_P(TaskIdTest, OnlyPlainAsciiIdsNameAFolder) {
  const auto& [id, valid] = GetParam();
  EXPECT_EQ(isValidTaskId(id), valid);
  auto outcome = run("create_task_folder", {{"path", {"A1B2C3", id}}});
  if (valid) {
    EXPECT_SUCCEEDS_WITH(outcome, nullptr);
    EXPECT_TRUE(stdfs::is_directory(taskDir("A1B2C3/" + id)));
  } else {
    EXPECT_FAILS_WITH(outcome, "ID de tâche invalide : " + id);
    EXPECT_FALSE(stdfs::exists(taskDir("A1B2C3"))) << "nothing is created for a refused path";
  }
}

// The two lengths mark the limit: 32 characters pass and 33 do not. The last id is built with an
// explicit length of 3, because a plain literal would stop at the zero byte and leave the valid id
// "A".
INSTANTIATE_TEST_SUITE_P(Ids, TaskIdTest,
                         ::testing::Values(IdCase{"D4E5F6", true}, IdCase{"d4e5f6", true}, IdCase{"7", true},
                                           IdCase{std::string(32, 'A'), true},
                                           IdCase{"abcdefghijklmnopqrstuvwxyz012345", true},
                                           IdCase{std::string(33, 'A'), false}, IdCase{"", false},
                                           IdCase{"D4-E5", false}, IdCase{".", false}, IdCase{"..", false},
                                           IdCase{"D4.E5", false}, IdCase{"a/b", false}, IdCase{"a\\b", false},
                                           IdCase{"/", false}, IdCase{"\\", false}, IdCase{"Tâche", false},
                                           IdCase{"A B", false}, IdCase{std::string("A\0B", 3), false}));

TEST_F(HostTest, EmptyTaskPathIsRefused) {
  EXPECT_FAILS_WITH(run("create_task_folder", {{"path", json::array()}}), "Chemin de tâche vide");
  EXPECT_FAILS_WITH(run("open_task_folder", {{"path", json::array()}}), "Chemin de tâche vide");
  // Moving takes two paths, and an empty one is refused on either side with the same message.
  EXPECT_FAILS_WITH(run("move_task_folder", {{"from", json::array()}, {"to", {"A1"}}}), "Chemin de tâche vide");
  EXPECT_FAILS_WITH(run("move_task_folder", {{"from", {"A1"}}, {"to", json::array()}}), "Chemin de tâche vide");
}

TEST_F(HostTest, FirstInvalidIdNamesTheFailure) {
  // Both ".." and "b-c" are invalid, and the message names the one that comes first in the path.
  EXPECT_FAILS_WITH(run("create_task_folder", {{"path", {"A1", "..", "b-c"}}}), "ID de tâche invalide : ..");
  EXPECT_FAILS_WITH(run("move_task_folder", {{"from", {"A1"}}, {"to", {"x/y"}}}), "ID de tâche invalide : x/y");
  EXPECT_FAILS_WITH(run("open_task_folder", {{"path", {"é"}}}), "ID de tâche invalide : é");
  // The refused open must not have reached the file manager.
  EXPECT_TRUE(fileManager->openedFolders.empty());
}

TEST_F(HostTest, CreateTaskFolderNestsOneLevelPerIdAndAcceptsAnExistingFolder) {
  EXPECT_SUCCEEDS_WITH(run("create_task_folder", {{"path", {"A1B2C3", "D4E5F6"}}}), nullptr);
  EXPECT_TRUE(stdfs::is_directory(taskDir("A1B2C3/D4E5F6")));
  writeText(taskDir("A1B2C3/D4E5F6/notes.txt"), "mine");
  // Creating a folder that exists succeeds and leaves its contents alone, so the command can be
  // repeated freely.
  EXPECT_SUCCEEDS_WITH(run("create_task_folder", {{"path", {"A1B2C3", "D4E5F6"}}}), nullptr);
  EXPECT_EQ(readText(taskDir("A1B2C3/D4E5F6/notes.txt")), "mine");
}

TEST_F(HostTest, CreateTaskFolderReportsTheSystemReasonAlone) {
  // The empty name gives the folder that holds all tasks. It must exist before a file can be put
  // at a task's place.
  stdfs::create_directories(taskDir(""));
  writeText(taskDir("A1B2C3"), "a file where the parent folder should be");
  // The same file stands in the way twice. First it is the parent of the folder to create, then it
  // is the very name to create. Linux reports ENOTDIR and then EEXIST, while the Windows constants
  // are equal.
  EXPECT_FAILS_WITH(run("create_task_folder", {{"path", {"A1B2C3", "D4E5F6"}}}),
                    reported::text(reported::kFolderOnTheWayIsAFile));
  EXPECT_FAILS_WITH(run("create_task_folder", {{"path", {"A1B2C3"}}}),
                    reported::text(reported::kFileWhereAFolderIsCreated));
}

TEST_F(HostTest, OpenTaskFolderCreatesItThenOpensIt) {
  EXPECT_SUCCEEDS_WITH(run("open_task_folder", {{"path", {"A1B2C3", "D4E5F6"}}}), nullptr);
  EXPECT_TRUE(stdfs::is_directory(taskDir("A1B2C3/D4E5F6")));
  EXPECT_EQ(fileManager->openedFolders, std::vector<stdfs::path>{taskDir("A1B2C3/D4E5F6")});
}

TEST_F(HostTest, OpenTaskFolderReportsAFileManagerThatCannotStart) {
  // The fake file manager is set to refuse with this text, and the command puts its own prefix
  // before it.
  fileManager->failure = reported::text(reported::kSomeError);
  EXPECT_FAILS_WITH(run("open_task_folder", {{"path", {"A1B2C3"}}}),
                    "Impossible d'ouvrir l'explorateur : " + reported::text(reported::kSomeError));
  // The folder is created before the file manager is asked, so it stays when opening fails.
  EXPECT_TRUE(stdfs::is_directory(taskDir("A1B2C3")));
}

class MoveTaskFolder : public HostTest {
 protected:
  // The prefix belongs to a failure of the move itself. A target parent that cannot be created is
  // reported without it.
  static constexpr const char* kMovePrefix = "Déplacement du dossier impossible (un fichier est-il ouvert ?) : ";

  // Ids given in braces become a JSON array, outermost task first.
  CommandOutcome move(const json& from, const json& to) {
    return run("move_task_folder", {{"from", from}, {"to", to}});
  }

  // A task folder holding a sub-task folder and a file of the user's.
  void makeTaskWithFiles(const std::string& relative) {
    stdfs::create_directories(taskDir(relative + "/SUB1"));
    writeText(taskDir(relative + "/notes.txt"), "notes of " + relative);
  }
};

TEST_F(MoveTaskFolder, MovesTheWholeSubTree) {
  makeTaskWithFiles("A1B2C3");
  // The new parent D4E5F6 does not exist yet, so the command has to create it before it can move
  // the folder.
  EXPECT_SUCCEEDS_WITH(move({"A1B2C3"}, {"D4E5F6", "A1B2C3"}), nullptr);
  EXPECT_FALSE(stdfs::exists(taskDir("A1B2C3")));
  EXPECT_TRUE(stdfs::is_directory(taskDir("D4E5F6/A1B2C3/SUB1")));
  EXPECT_EQ(readText(taskDir("D4E5F6/A1B2C3/notes.txt")), "notes of A1B2C3");
}

TEST_F(MoveTaskFolder, EqualPathsTouchNothing) {
  EXPECT_SUCCEEDS_WITH(move({"A1B2C3", "D4E5F6"}, {"A1B2C3", "D4E5F6"}), nullptr);
  // Equal paths succeed before the file system is touched. Without that shortcut a missing source
  // would be given a fresh folder, as the next test shows.
  EXPECT_FALSE(stdfs::exists(taskDir("A1B2C3"))) << "not even created";
}

// A task whose folder was never made can still be moved: the target is created, and it is empty.
TEST_F(MoveTaskFolder, MissingSourceGivesTheTaskAFreshEmptyFolder) {
  EXPECT_SUCCEEDS_WITH(move({"A1B2C3"}, {"D4E5F6", "A1B2C3"}), nullptr);
  EXPECT_TRUE(stdfs::is_directory(taskDir("D4E5F6/A1B2C3")));
  EXPECT_TRUE(stdfs::is_empty(taskDir("D4E5F6/A1B2C3")));
}

TEST_F(MoveTaskFolder, EmptyTargetIsReplacedBySource) {
  makeTaskWithFiles("A1B2C3");
  // An empty folder at the target holds nothing to lose, so it gives way to the source instead of
  // blocking the move.
  stdfs::create_directories(taskDir("D4E5F6/A1B2C3"));
  EXPECT_SUCCEEDS_WITH(move({"A1B2C3"}, {"D4E5F6", "A1B2C3"}), nullptr);
  EXPECT_EQ(readText(taskDir("D4E5F6/A1B2C3/notes.txt")), "notes of A1B2C3");
  EXPECT_FALSE(stdfs::exists(taskDir("A1B2C3")));
}

TEST_F(MoveTaskFolder, TargetHoldingFilesIsNeverReplaced) {
  makeTaskWithFiles("A1B2C3");
  makeTaskWithFiles("D4E5F6/A1B2C3");
  auto outcome = move({"A1B2C3"}, {"D4E5F6", "A1B2C3"});
  EXPECT_FALSE(outcome.ok);
  // The error is compared with a list because the system's answer to a filled target differs
  // between platforms. Both folders must keep their own notes, so nothing is merged.
  EXPECT_TRUE(reported::isOneOf(outcome.error, kMovePrefix, reported::folderNotEmpty())) << outcome.error;
  EXPECT_EQ(readText(taskDir("A1B2C3/notes.txt")), "notes of A1B2C3");
  EXPECT_EQ(readText(taskDir("D4E5F6/A1B2C3/notes.txt")), "notes of D4E5F6/A1B2C3");
}

TEST_F(MoveTaskFolder, FileAtTheTargetIsNeverReplaced) {
  makeTaskWithFiles("A1B2C3");
  stdfs::create_directories(taskDir("D4E5F6"));
  // The target's parent is a proper folder and only the last name is a file, so the failure comes
  // from the move and carries the prefix.
  writeText(taskDir("D4E5F6/A1B2C3"), "a file of the user's");
  EXPECT_FAILS_WITH(
      move({"A1B2C3"}, {"D4E5F6", "A1B2C3"}),
      "Déplacement du dossier impossible (un fichier est-il ouvert ?) : " + reported::text(reported::kFolderOntoAFile));
  EXPECT_EQ(readText(taskDir("D4E5F6/A1B2C3")), "a file of the user's");
  EXPECT_EQ(readText(taskDir("A1B2C3/notes.txt")), "notes of A1B2C3");
}

TEST_F(MoveTaskFolder, TargetParentThatCannotBeCreatedIsTheSystemReasonAlone) {
  makeTaskWithFiles("A1B2C3");
  // Here the file stands where the target's parent should be, so the command fails before the move
  // starts, and the system's text comes alone.
  writeText(taskDir("D4E5F6"), "");
  EXPECT_FAILS_WITH(move({"A1B2C3"}, {"D4E5F6", "A1B2C3"}), reported::text(reported::kFileWhereAFolderIsCreated));
  EXPECT_TRUE(stdfs::exists(taskDir("A1B2C3/notes.txt")));
}

TEST_F(MoveTaskFolder, IntoItsOwnSubTreeFailsAndKeepsTheSource) {
  makeTaskWithFiles("A1B2C3");
  // SUB1 already exists inside the source, so the target's parent is in place and it is the move
  // of a folder into itself that the system refuses.
  auto outcome = move({"A1B2C3"}, {"A1B2C3", "SUB1", "A1B2C3"});
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(reported::isOneOf(outcome.error, kMovePrefix, reported::folderIntoItself())) << outcome.error;
  EXPECT_EQ(readText(taskDir("A1B2C3/notes.txt")), "notes of A1B2C3");
}

}  // namespace
}  // namespace velmora::testing

// Typed round trips of gapis17 where its APIs depart from the common pattern: ToolResults' renamed
// "className" member, TaskQueue's path without a leading "/", and Tasks' operation without result
// or query.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/google/gapis17/QZ.Connection.GoogleTaskQueue.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleTasks.h"
#include "bindings/google/gapis17/QZ.Connection.GoogleToolResults.h"
#include "bindings/google/tests/round_trip_fixture.h"

namespace qz {
namespace {

namespace taskqueue = google::taskqueue;
namespace tasks = google::tasks;
namespace toolresults = google::toolresults;

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Gapis17Test = bindings_testing::RoundTripTest;

TEST_F(Gapis17Test, ToolResultsReadsClassNameThroughItsPlainAccessors) {
  toolresults::TQZGToolResults service;
  Serve(service, R"({"testCaseId":"t1","testCaseReference":{"className":"com.example.ATest",)"
                 R"("name":"works"}})");
  const auto test_case = service.Projects_Histories_Executions_Steps_TestCases_Get()
                             .ProjectId("p")
                             .HistoryId("h")
                             .ExecutionId("e")
                             .StepId("s")
                             .TestCaseId("t1")
                             .Execute();
  EXPECT_THAT(Sent().target, StartsWith("/toolresults/v1beta3/projects/p/histories/h/executions/e/"
                                        "steps/s/testCases/t1"));
  ASSERT_NE(test_case, nullptr);
  toolresults::TQZTestCaseReference* reference = test_case->GetTestCaseReference();
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->GetClassName().Value(), "com.example.ATest");
  reference->SetClassName("com.example.BTest");
  EXPECT_EQ(reference->GetClassName().Value(), "com.example.BTest");
  EXPECT_EQ(reference->GetName().Value(), "works");
}

TEST_F(Gapis17Test, TaskQueuePathHasNoLeadingSlash) {
  taskqueue::TQZGTaskQueue service;
  Serve(service, R"({"id":"q1","maxLeases":5})");
  const auto queue = service.Taskqueues_Get().Project("p").Taskqueue("q1").GetStats(true).Execute();
  EXPECT_THAT(Sent().target, AllOf(StartsWith("/taskqueue/v1beta2/projects/p/taskqueues/q1?"),
                                   HasSubstr("getStats=true")));
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->GetMaxLeases().Value(), 5);
}

TEST_F(Gapis17Test, TasksClearHasNoResult) {
  tasks::TQZGTasks service;
  ServeText(service, "");
  service.Tasks_Clear().Tasklist("l1").Execute();
  EXPECT_EQ(Sent().method, "POST");
  EXPECT_THAT(Sent().target, StartsWith("/tasks/v1/lists/l1/clear"));
}

}  // namespace
}  // namespace qz

// Running a piece of a test in a forked child: for what may crash, block or change the process
// (resource limits, mount namespaces), so the test process goes on whatever happens there.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qz::testing {

// Runs `work` in a forked child and returns the text it gave, or "threw: " and what it threw. A
// child that dies (a crash, or SIGALRM after `time_limit_seconds` when that is not 0) gives
// "died: " and the signal's name, so a test fails where the work would have hung it.
std::string InChild(const std::function<std::string()>& work, unsigned time_limit_seconds = 0);

// Runs `work(0)` ... `work(count - 1)` in `count` forked children that start together, once all
// are forked, and returns their texts in that order, as InChild does.
std::vector<std::string> InChildren(int count, const std::function<std::string(int)>& work,
                                    unsigned time_limit_seconds = 0);

}  // namespace qz::testing

// Serial workers that run command bodies off the main thread, each lane in
// the order the page sent its commands, so slow file work never stalls the
// window. Commands that only hand state to the window have a lane of their
// own: they never wait behind another command's file work (a save's flushes
// can take a second on a busy disk; a keyboard handed back that late lets
// what the user types meanwhile go to the game, and click regions that late
// let a press on the menu's items just shown go to the desktop).
#pragma once

#include <functional>

namespace glimmora::shell_detail {

enum class CommandLane { general, window };

// Queues `job` for the lane's worker thread (started on first use, lives for
// the whole process). Any thread.
void enqueue_command_job(CommandLane lane, std::function<void()> job);

}  // namespace glimmora::shell_detail

// The expert of dclcloudcore that hosts the API explorer: the View menu's "API Explorer" entry
// creates the explorer frame and docks it in the host (or shows the one docked), and the
// "Explore..." verb on service components opens the component in that frame. The host owns the
// docked frame; the expert only follows it.
#pragma once

namespace qz {

class TQZRestService;
class TQZShellFrame;

namespace design {

// The caption of the explorer's dock window, and of its menu entry.
inline constexpr char kApiExplorerCaption[] = "API Explorer";
inline constexpr char kApiExplorerMenuItem[] = "ViewApiExplorerItem";
inline constexpr char kExploreVerb[] = "Explore...";

// The docked explorer, shown; it is made and docked first when there is none. Null when the host
// offers no dock service.
TQZShellFrame* ShowApiExplorer();

// Shows the explorer and opens `component` in it.
void ExploreInApiExplorer(TQZRestService& component);

// Register: the menu entry (after the View menu's entries) and the component editor of every
// service component. Finalize: takes the menu entry away.
void RegisterApiExplorerExpert();
void UnregisterApiExplorerExpert();

}  // namespace design
}  // namespace qz

#include "engine/folder_walk.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/displayed_path.h"
#include "engine/left_behind.h"
#include "engine/path_deque.h"
#include "engine/search_state.h"
#include "engine/search_thread.h"
#include "engine/stop_request.h"
#include "engine/unsearched_files.h"
#include "engine/window_ops.h"
#include "platform/drive_visibility.h"
#include "platform/file_system_redirection.h"
#include "platform/folder_listing.h"
#include "platform/path_separator.h"
#include "platform/threads.h"

namespace {

// Enough to keep the lister busy while the scan starts workers, little enough that a Stop leaves
// few listings done for nothing.
constexpr size_t kFoldersAhead = 8;

}  // namespace

// Shared by the scan and the listing thread, which may outlive the scan when a listing hangs.
struct FolderWalk::Channel {
  std::string root;
  Depth depth;
  std::mutex mutex;
  std::condition_variable roomFreed;
  std::deque<ListedFolder> ready;
  // Under mutex: the walk has listed everything, so the listing thread calls nothing more that
  // blocks; the scan wants no more; the scan waits for a folder and must be woken.
  bool walkEnded = false;
  bool abandoned = false;
  bool scanWaiting = false;
  // Set when no listing thread could be made and the walk runs on the scan's thread at once.
  bool unbounded = false;
  // The scan's thread only.
  RunningThread lister;
};

namespace {

using Channel = FolderWalk::Channel;

// Hands a listed folder to the scan, waiting while it is far enough ahead. False once the scan
// wants no more.
bool HandOver(Channel& channel, ListedFolder folder) {
  bool wakeScan = false;
  {
    std::unique_lock lock(channel.mutex);
    if (!channel.unbounded) {
      channel.roomFreed.wait(
          lock, [&] { return channel.abandoned || channel.ready.size() < kFoldersAhead; });
    }
    if (channel.abandoned) return false;
    channel.ready.push_back(std::move(folder));
    wakeScan = std::exchange(channel.scanWaiting, false);
  }
  if (wakeScan) WakeWorkerWait();
  return true;
}

bool ScanWantsNoMore(Channel& channel) {
  std::lock_guard lock(channel.mutex);
  return channel.abandoned;
}

std::vector<std::string> ListNames(FindState& listing, const std::string& pattern,
                                   EntryFilter filter) {
  std::vector<std::string> names;
  for (std::string name = FindFirstEntry(listing, pattern, filter); !name.empty();
       name = FindNextEntry(listing, filter)) {
    names.push_back(std::move(name));
  }
  return names;
}

// Lists the files of `folder`, the cloud-only ones apart, into `listed`.
void ListFiles(FindState& listing, const std::string& pattern, EntryFilter filter,
               ListedFolder& listed) {
  for (std::string name = FindFirstEntry(listing, pattern, filter); !name.empty();
       name = FindNextEntry(listing, filter)) {
    (LastEntryIsCloudOnly(listing) ? listed.cloudOnlyNames : listed.fileNames)
        .push_back(std::move(name));
  }
  if (listed.listing == OpenOutcome::Opened) listed.listing = ListingOutcome(listing);
}

void WalkFolders(Channel& channel) {
  FindState listing;
  if (channel.depth == FolderWalk::Depth::FolderOnly) {
    ListedFolder listed;
    listed.folder = channel.root;
    ListFiles(listing, channel.root + "*.*", EntryFilter::ArchiveFiles, listed);
    HandOver(channel, std::move(listed));
    return;
  }
  // Folders still to be listed, taken from the end: an explicit stack, so depth costs no recursion.
  PathDeque pendingFolders;
  pendingFolders.Push(channel.root);
  while (pendingFolders.Count() > 0 && !ScanWantsNoMore(channel)) {
    std::string currentFolder = pendingFolders.PopLast();
    // An empty search folder thereby starts at the root.
    if (currentFolder.empty() || currentFolder.back() != kPathSeparator)
      currentFolder += kPathSeparator;
    const std::string pattern = currentFolder + "*.*";
    // All subfolders are pushed before the folder's files are handed over: depth first, pre-order.
    for (const std::string& name : ListNames(listing, pattern, EntryFilter::Folders)) {
      if (name != "." && name != "..") pendingFolders.Push(currentFolder + name);
    }
    ListedFolder listed;
    listed.folder = std::move(currentFolder);
    listed.listing = ListingOutcome(listing);
    // A folder that could not be opened for its subfolders cannot be for its files either.
    if (ReasonOfOpenOutcome(listed.listing) == std::nullopt)
      ListFiles(listing, pattern, EntryFilter::AllFiles, listed);
    if (!HandOver(channel, std::move(listed))) break;
  }
  CloseFindState(listing);
  pendingFolders.Destroy();
}

}  // namespace

void RecordUnsearchedOfFolder(const ListedFolder& listed) {
  const std::string& root = searchState.scannedFolder;
  if (std::optional<UnsearchedReason> reason = ReasonOfOpenOutcome(listed.listing)) {
    // The chosen folder itself is named in full: its relative path would be empty.
    const std::string displayed = DisplayedPath(listed.folder, root);
    if (displayed.empty() && DriveHiddenByElevation(listed.folder))
      reason = UnsearchedReason::DriveHiddenByElevation;
    searchState.unsearched.Add(displayed.empty() ? listed.folder : displayed, *reason, true);
  }
  for (const std::string& name : listed.cloudOnlyNames)
    searchState.unsearched.Add(DisplayedPath(listed.folder + name, root),
                               UnsearchedReason::CloudOnly, false);
}

namespace {

void EndWalk(Channel& channel) {
  bool wakeScan = false;
  {
    std::lock_guard lock(channel.mutex);
    channel.walkEnded = true;
    wakeScan = std::exchange(channel.scanWaiting, false);
  }
  if (wakeScan) WakeWorkerWait();
}

bool InterruptUnlessEnded(Channel& channel) {
  std::lock_guard lock(channel.mutex);
  // Until the walk has ended the listing thread exists, so it can be interrupted.
  if (!channel.walkEnded) channel.lister.InterruptBlockingCall();
  return !channel.walkEnded;
}

void ListAndEnd(Channel& channel) {
  WalkFolders(channel);
  EndWalk(channel);
}

}  // namespace

FolderWalk::FolderWalk(const std::string& root, Depth depth)
    : channel_(std::make_shared<Channel>()) {
  channel_->root = root;
  channel_->depth = depth;
  if (StartSearchThread<Channel, ListAndEnd>(channel_, &channel_->lister)) return;
  // Without a thread of its own the walk is listed here, whole, rather than not at all.
  channel_->unbounded = true;
  const NativeFileSystemScope nativeFileSystem;
  ListAndEnd(*channel_);
}

FolderWalk::~FolderWalk() {
  {
    std::lock_guard lock(channel_->mutex);
    channel_->abandoned = true;
    channel_->roomFreed.notify_one();
  }
  searchState.leftBehind.Leave([channel = channel_] { return InterruptUnlessEnded(*channel); });
}

bool FolderWalk::Next(ListedFolder& next) {
  Channel& channel = *channel_;
  for (;;) {
    {
      std::lock_guard lock(channel.mutex);
      if (!channel.ready.empty()) {
        next = std::move(channel.ready.front());
        channel.ready.pop_front();
        channel.roomFreed.notify_one();
        return true;
      }
      if (channel.walkEnded) return false;
      channel.scanWaiting = true;
    }
    if (StopGraceIsOver()) return false;
    WaitForWorkerReport(10);
    PumpMessages();
    searchState.leftBehind.Reinterrupt();
  }
}

#pragma once

class FolderHandle;

// The one rule for a save into a figure folder that did not run to its end,
// whether it was cut off where it could not see it (a crash, a power cut, the
// program killed) or failed midway and saw it: the save leaves its journal and
// side files there, and they are put right here, by the save itself when it
// fails and by whoever uses the folder next.
//
// With a journal whose two new files are whole the save is finished; one that
// cannot be finished, or whose new files are not whole, is undone: what it moved
// aside is put back. Then the journal and every side file go. Side files with no
// journal come from a save stopped before it renamed anything, and simply go.
// Only side files as a save names them are ever renamed or removed, whatever
// the journal says.
//
// Nothing here fails: in a folder the program may not write into, the journal
// stays for a use that may, and the folder is read as it stands. A folder that
// another instance of the program is saving into is left to that save.
namespace FolderRecovery {

// Finishes or undoes, by the rule above, a save that did not run to its end in
// the folder, and removes what it left there. Opening a FolderHandle leaves
// such a save as it is: this is the call that puts it right.
void finishOrUndoCutOffSave(const FolderHandle &folder);

} // namespace FolderRecovery

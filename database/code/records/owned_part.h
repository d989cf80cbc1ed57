#pragma once

// Puts `replacement` in the place of the part a record owns through `owned`
// and deletes the part it held; handing back the part already held keeps
// it. True when the part changed, for an owner that has more to do then
// (telling the new part whose it is).
template <typename PART>
bool replace_owned_part(PART*& owned, PART* replacement)
{
    if (replacement == owned)
        return false;
    delete owned;
    owned = replacement;
    return true;
}

#pragma once
// The dialog classes, for headers that only name them.

class DIALOG;
class YES_NO_DIALOG;
class OK_DIALOG;
class YES_NO_CANCEL_DIALOG;

#pragma once
// One entry of a queue block's line: the queued object, and the same object seen as a character (by which a
// character that already waits is recognised).
class IResource;
class BaseAI;

struct ResourceInRoom {
    IResource* Resource = nullptr;
    BaseAI* Character = nullptr;
};

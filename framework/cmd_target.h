// Message maps: a static table per class, chained to its base's table. Each entry holds
// a small thunk that unpacks wParam/lParam and calls the handler on the derived class.
#pragma once

#include <windows.h>

class CCmdTarget;

// One row of a message map. A null pfnThunk marks the end of the table, so a real entry must have
// a thunk.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;  // WM_COMMAND only: notification code
    UINT nID;    // WM_COMMAND only: command id
    LRESULT (*pfnThunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    // A function instead of a pointer to the map, so the base's static table is built when a
    // search first reaches it. Null in CCmdTarget's map, where the search ends.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Run-time class information: a name and the base, for type checks only.
struct CRuntimeClass {
    const char* m_lpszClassName;
    // Null for CCmdTarget, which ends the walk in IsKindOf.
    const CRuntimeClass* m_pBaseClass;
};

// The root of the classes that have message maps and run-time class information. Derived classes
// join both chains through the macros below, and the virtual getters let the lookup here start at
// the object's most derived class.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* pClass) const;

    // Runs the WM_COMMAND handler for id/code; false when this target has none.
    virtual BOOL OnCmdMsg(UINT nID, UINT nCode);

    static const CRuntimeClass classCCmdTarget;

protected:
    // The virtual one gives the map of the object's real class, where a search starts; the static
    // one below gives the map of the class it is named on, which is how a derived map links to its
    // base.
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();
    // Id and code are compared for WM_COMMAND only; for other messages the number alone decides.
    // Null when no map in the chain has a match.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// Pastes the name into the member's name: RUNTIME_CLASS(CDialog) is &CDialog::classCDialog.
#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

// Leaves the access at public, so members that follow need their own access label if they are not.
#define DECLARE_DYNAMIC(theClass)               \
public:                                         \
    static const CRuntimeClass class##theClass; \
    const CRuntimeClass* GetRuntimeClass() const override;

// Goes in one source file per class, since it defines the static member. The base must have a
// class record of its own, and only its address is stored.
#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                             \
    const CRuntimeClass theClass::class##theClass = {#theClass, RUNTIME_CLASS(baseClass)}; \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return RUNTIME_CLASS(theClass); }

// Leaves the access at protected for whatever follows it in the class.
#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// The map macros open and close braces across macros: laid out by hand.
// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static_assert(sizeof(ThisClass) > 0, "an empty map names its class only here"); \
        static const AFX_MSGMAP_ENTRY entries[] = {

// Adds the all-zero entry that stops the search and links to the base's map; without that entry
// the search would run past the table.
#define END_MESSAGE_MAP()                                                          \
    {0, 0, 0, nullptr}};                                                           \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &messageMap;                                                            \
    }

// A lambda without captures converts to the plain function pointer in the entry. Written inside a
// member function of the class, it may also call protected and private handlers.
#define AFX_THUNK [](CCmdTarget * target, WPARAM wParam, LPARAM lParam) -> LRESULT
// The cast is unchecked. It holds because a search reaches this map only from an object of
// ThisClass or of a class derived from it.
#define AFX_THIS static_cast<ThisClass*>(target)

// Matches notification code 0 only, and the handler takes no arguments. The entry ends with its
// own comma, so map lines are written without one.
#define ON_COMMAND(id, memberFxn)                                             \
    {WM_COMMAND, 0, static_cast<UINT>(id), AFX_THUNK {                        \
         (void)wParam; (void)lParam; AFX_THIS->memberFxn(); return 0; }},
// The same entry serves because BN_CLICKED is 0.
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)

// The handler gets both parameters raw, and its LRESULT goes back as the message's result.
#define ON_MESSAGE(message, memberFxn) \
    {message, 0, 0, AFX_THUNK { return AFX_THIS->memberFxn(wParam, lParam); }},

#define ON_WM_PAINT()                                                          \
    {WM_PAINT, 0, 0, AFX_THUNK {                                               \
         (void)wParam; (void)lParam; AFX_THIS->OnPaint(); return 0; }},

// wParam carries the device context; a nonzero result tells Windows that the background is erased.
#define ON_WM_ERASEBKGND()                                                     \
    {WM_ERASEBKGND, 0, 0, AFX_THUNK {                                          \
         (void)lParam; return AFX_THIS->OnEraseBkgnd(reinterpret_cast<HDC>(wParam)); }},

#define ON_WM_SIZE()                                                           \
    {WM_SIZE, 0, 0, AFX_THUNK {                                                \
         AFX_THIS->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
         return 0; }},

// The casts to short keep the sign: x = -8 arrives as 0xFFF8, which would read as 65528 on a
// screen left of the primary one.
#define ON_WM_MOVE()                                                           \
    {WM_MOVE, 0, 0, AFX_THUNK {                                                \
         (void)wParam;                                                         \
         AFX_THIS->OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); \
         return 0; }},

#define ON_WM_DISPLAYCHANGE()                                                  \
    {WM_DISPLAYCHANGE, 0, 0, AFX_THUNK {                                       \
         AFX_THIS->OnDisplayChange(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
         return 0; }},

// Coordinates are signed as in ON_WM_MOVE, since a captured mouse can be left of or above the
// client area. wParam holds the key and button flags.
#define AFX_MOUSE_ENTRY(message, memberFxn)                                           \
    {message, 0, 0, AFX_THUNK {                                                       \
         const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; \
         AFX_THIS->memberFxn(static_cast<UINT>(wParam), point);                       \
         return 0; }},
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// clang-format on

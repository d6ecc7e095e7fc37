/*
 * Shows a long list through a small set of cards, which are hidden and filled again as the content
 * scrolls. Two things must come together first, in any order: a set-up that waits for the end of a
 * frame to measure the template, and an InitPool call with the item count and the fill callback.
 * DoInit does nothing until both are there. From then on a scroll event compares the live range
 * with the one the geometry asks for, releases cards and then fills others. Callbacks may re-enter
 * the list, so the loops that fill cards stop once the list is gone or _initCount has moved on.
 */
#include "ui/scroll/ScrollPool.h"

#include "engine/scene/Instantiate.h"
#include "engine/ui/UiText.h"

namespace ringside {
namespace {

/// Callbacks that call back into the list could go on for ever. From this depth on they are put off or passed over.
constexpr int maxCallDepth = 3;

void NumberCard(int dataIndex, const Ref<SceneObject>& card) {
    if (const auto text = card->GetComponentInChildren<UiText>()) text->SetText(std::to_string(dataIndex));
}

}  // namespace

void ScrollPool::Padding::Describe(Class<Padding>& c) {
    c.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

void ScrollPool::Describe(Class<ScrollPool>& c) {
    c.Base<Component>()
        .Field("scrollRect", &ScrollPool::scrollRect)
        .Field("scrollList", &ScrollPool::scrollList)
        .Field("prefab", &ScrollPool::prefab)
        .Field("padding", &ScrollPool::padding)
        .Field("cardSize", &ScrollPool::cardSize)
        .Field("cellAnimEnable", &ScrollPool::cellAnimEnable)
        .Field("cellAnimTarget", &ScrollPool::cellAnimTarget)
        .Field("keepPrefab", &ScrollPool::keepPrefab)
        .Field("isLoop", &ScrollPool::isLoop)
        .Field("count", &ScrollPool::count)
        .Field("startIndex", &ScrollPool::startIndex)
        .Field("debug", &ScrollPool::debug)
        .Method<&ScrollPool::InitPool>("InitPool", 0)
        .Method<&ScrollPool::OnInitFinish>("OnInitFinish")
        .Method<&ScrollPool::OnSizeChanged>("OnSizeChanged")
        .Method<&ScrollPool::ReloadConfig>("ReloadConfig")
        .Method<&ScrollPool::Repaint>("Repaint")
        .Method<&ScrollPool::CheckReady>("CheckReady")
        .Method<&ScrollPool::SetListAtIndex>("SetListAtIndex")
        .Method<&ScrollPool::GetTargetPos>("GetTargetPos")
        .Method<&ScrollPool::GetCurViewRange>("GetCurViewRange")
        .Method<&ScrollPool::OnObjSizeChanged>("OnObjSizeChanged")
        .Method<&ScrollPool::SetPadding>("SetPadding")
        .Holds(&ScrollPool::pool, &ScrollPool::curCards, &ScrollPool::userInitFunc, &ScrollPool::userInitFinishCb,
               &ScrollPool::userSizeChangeCb);
}

// An unchanged count keeps the rotation, and with it the place of a looped list. If the list is
// inactive and not set up, the arguments are kept in the fields and OnEnable starts the set-up.
// During a first set-up's wait DoInit returns at once, and InitBase calls it when the wait is
// over.
void ScrollPool::InitPool(int objNum, FillFunction initFunc, int targetIndex) {
    if (!IsAlive()) return;
    ReleaseAllCard();
    objNum = std::clamp(objNum, 0, maxItems);
    if (std::exchange(dataNum, objNum) != objNum) rotation = 0;
    userTargetIndex = targetIndex;
    userInitFunc = std::move(initFunc);
    readyData = true;

    if (!readyBase) {
        if (GetSceneObject().IsActiveInHierarchy()) _setUp = InitBase();
    } else if (_callDepth < maxCallDepth) {
        DoInit();
    } else if (_deferredInit.IsDone()) {
        // One pending task is enough for several calls, because it reads the newest arguments from
        // the fields when it runs.
        _deferredInit = InitNextFrame();
    }
}

// Stopping the task and clearing readyBase lets InitBase run again from the top. readyStart stays
// set, so the template is not put into the pool a second time.
void ScrollPool::ReloadConfig() {
    _setUp.Stop();
    readyBase = false;
    StopListening();
}

// In repaint mode InitCard calls the fill callback but leaves the name, position and visibility of
// a live card alone.
void ScrollPool::Repaint() {
    if (_callDepth >= maxCallDepth) return;
    for (int index = curStartIndex; index <= curEndIndex; ++index) {
        if (!InitCard(index, true)) return;
    }
}

void ScrollPool::SetListAtIndex(int index) {
    if (index != 0 && scrollList) scrollList->SetAnchoredPosition(GetTargetPos(index));
}

void ScrollPool::GetCurViewRange(int& start, int& end) const {
    start = GetStartIndex();
    end = GetEndIndex();
}

void ScrollPool::SetPadding(int left, int right, int top, int bottom) {
    const Vector4 sides(left, right, top, bottom);
    padding = {sides[0], sides[1], sides[2], sides[3]};
}

void ScrollPool::OnObjSizeChanged(int idx) {
    RefreshCellAnimation();
    if (_callDepth <= maxCallDepth) CallOut(userSizeChangeCb, GetDataIdxByViewIdx(idx));
}

// Setting up

void ScrollPool::OnEnable() {
    if (!readyBase) _setUp = InitBase();
}

void ScrollPool::Start() {
    if (debug && count > 0) InitPool(count, &NumberCard, startIndex);
}

// If the list is switched off during its first set-up, readyBase is already true. Unless it is
// cleared here, the next OnEnable would not begin again.
void ScrollPool::OnDisable() {
    if (!_setUp.IsDone() && !readyStart) ReloadConfig();
}

void ScrollPool::TearDown() {
    Component::TearDown();
    StopListening();
    curEndIndex = 0;
}

Task<> ScrollPool::InitBase() {
    if (!scrollRect || !CanMakeCards()) co_return;
    // Set before the wait, so that an InitPool or OnEnable in the meantime does not start a second
    // set-up.
    readyBase = true;
    SetListPivot();
    InitListSize(0);
    SetListAtIndex(1);

    // By then the canvas has laid out the view and the template.
    co_await EndOfFrame();
    // The references may have changed during the wait. A failure clears the flag, so that a later
    // InitPool or OnEnable can try again.
    readyBase = scrollRect && CanMakeCards();
    if (!readyBase) co_return;
    PrepareTemplate();
    DoInit();
}

void ScrollPool::PrepareTemplate() {
    const Ref<UiRect> rect = UiRect::Of(*prefab);
    // The group has to exist before SetShown, which hides the card through it. Both components sit
    // on the template, so that its copies come with them.
    prefab->GetOrAddComponent<UiGroup>();
    const Ref<ScrollPoolObj> card = prefab->GetOrAddComponent<ScrollPoolObj>();
    card->SetShown(false);
    scrollRect->GetSceneObject().GetOrAddComponent<ScrollRectHelper>();

    // The size is read while the old anchors still hold. Once both anchors are the same point, the
    // size delta is the whole size, so writing the measured size back keeps a stretched template
    // as large as it was laid out.
    cardSize = rect->GetRect().Size();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetSizeDelta(cardSize);
    rect->SetPivot({0, 1});

    // A loaded template is shared with whoever else loads it, and cannot enter the scene.
    if (!keepPrefab && !readyStart && !prefab->IsTemplate()) {
        rect->SetParent(scrollList, false);
        card->BindScrollPool(this);
        pool.push_back(card);
    }
    readyStart = true;
}

// The order matters: the pool size may depend on viewLength, the content length includes the
// padding, and the target position is clamped to the content length.
void ScrollPool::DoInit() {
    if (!CheckReady() || !scrollList) return;
    _deferredInit.Stop();
    ReleaseAllCard();

    if (const int axis = GetAxis(); axis != noAxis) {
        if (scrollRect) viewLength = scrollRect->GetUiRect().GetRect().Size()[axis];
        if (isLoop) {
            // Each card then takes up its size and one gap, at the seam too.
            (axis == 0 ? padding.left : padding.top) = 0;
            (axis == 0 ? padding.right : padding.bottom) = GetSpacing();
        }
    }
    poolSize = std::clamp(GetMaxPoolSize(), 0, maxLiveCards);
    InitListSize(dataNum);
    SetListAtIndex(userTargetIndex);

    // Read after ReleaseAllCard has counted this run. If a fill callback starts another run, that
    // one does the rest, and this one must neither add a listener nor report completion.
    const uint64_t init = _initCount;
    DoRefreshPool();
    if (!IsAlive() || init != _initCount) return;

    StopListening();
    if (scrollRect) {
        _listenedTo = scrollRect;
        _listener = scrollRect->onValueChanged.Add([self = Ref(this)](Vector2) { self->OnScrollHandler(); });
    } else {
        Log::Error("Can not find componenet <ScrollRect> in gameObject 'scrollRect'");
    }
    CallOut(userInitFinishCb);
}

Task<> ScrollPool::InitNextFrame() {
    co_await NextFrame();
    // No longer put off, so that its own callbacks can put off another.
    _deferredInit = {};
    // DoInit stops whatever _deferredInit holds, which must no longer be the task running here.
    DoInit();
}

// The view is remembered apart from scrollRect, which may have been given another view since.
// Emptying the field first makes a second call do nothing.
void ScrollPool::StopListening() {
    if (const Ref<ScrollView> view = std::exchange(_listenedTo, nullptr)) view->onValueChanged.Remove(_listener);
}

// Scrolling

void ScrollPool::OnScrollHandler() {
    // While an initialisation is put off, the item count is new but poolSize and the content
    // length are still the old ones.
    if (!scrollList || !_deferredInit.IsDone()) return;
    DoRefreshPool();
    CheckListRePosition();
    RefreshCellAnimation();
}

// Releasing comes before filling, so that the freed cards can be used at the other end. With cards
// 1 to 5 live and 3 to 7 wanted, 1 and 2 are released and then 6 and 7 are filled.
void ScrollPool::DoRefreshPool() {
    const int start = GetStartIndex();
    int end = GetEndIndex();
    while (curStartIndex <= curEndIndex && curEndIndex > end) ReleaseCard(GetDataIdxByViewIdx(curEndIndex--));
    while (curStartIndex <= curEndIndex && curStartIndex < start) ReleaseCard(GetDataIdxByViewIdx(curStartIndex++));
    // Nothing of the old range is left, as after a jump from 1 to 5 to 20 to 24. An empty range
    // just before the new start, here 20 to 19, lets the last loop fill it all.
    if (curStartIndex > curEndIndex) {
        curStartIndex = start;
        curEndIndex = start - 1;
    }

    // The cards' order among their siblings follows the list, for those that overlap.
    while (curStartIndex > start) {
        // The index moves before the call, so that the live range already includes the card while
        // its callback runs.
        if (!InitCard(--curStartIndex)) return;
        if (const auto card = FindCard(curStartIndex)) card->GetTransform().SetAsFirstSibling();
    }
    while (curEndIndex < end) {
        if (!InitCard(++curEndIndex)) return;
        if (const auto card = FindCard(curEndIndex)) card->GetTransform().SetAsLastSibling();
        // The card may have turned out shorter or longer than it was taken to be. A move of the content, however,
        // is for the next scroll event.
        if (GetStartIndex() == start) end = GetEndIndex();
    }
}

// Keeps a loop going by moving the content away from its end while the items turn the other way.
// Take 10 items 100 apart in a view of 300, with 1 to 4 live and the content pulled to -20. The
// turn is 4 and the shift 1000 - 400 = 600, so the content goes to 580 and the same cards, now at
// 7 to 10, stay where they were in the view.
void ScrollPool::CheckListRePosition() {
    if (!isLoop || GetAxis() == noAxis || !(listLength > viewLength) || curStartIndex > curEndIndex) return;
    if (GetScrolled() < 0) {
        // The cards in sight become the last of the list.
        DoListReposition(curEndIndex, listLength - GetOffset(curEndIndex + GetLineLength()));
    } else if (GetScrolled() > listLength - viewLength) {
        DoListReposition(curStartIndex - 1, -GetOffset(curStartIndex));
    }
}

void ScrollPool::DoListReposition(int turn, double shift) {
    // A turn by nothing or by the whole list changes no place. The caller has found live cards, so
    // dataNum is not zero here.
    if (turn % dataNum == 0 || !scrollList) return;
    const Vector2 position = PositionAt(GetScrolled() + shift);
    if (scrollRect && scrollRect->content == scrollList) {
        scrollRect->Reposition(position);
    } else {
        scrollList->SetAnchoredPosition(position);
    }

    rotation = (rotation + turn) % dataNum;
    // The two directions can be told apart by the turn, since the other caller passes
    // curStartIndex - 1, which is below curEndIndex. In the example above the cards move on by 10
    // - 4 = 6 places.
    const int places = turn == curEndIndex ? dataNum - turn : -turn;
    curStartIndex += places;
    curEndIndex += places;
    for (int index = curStartIndex; index <= curEndIndex; ++index) {
        // The items keep their data indices, so this finds the same live cards, moves them to
        // their new places and fills them again.
        if (!InitCard(index)) return;
    }
    DoRefreshPool();
}

void ScrollPool::RefreshCellAnimation() {
    if (!cellAnimEnable) return;
    for (int index = curStartIndex; index <= curEndIndex; ++index) {
        if (const auto card = FindCard(index)) AnimateCard(*card);
    }
}

// Cards

bool ScrollPool::InitCard(int index, bool repaint) {
    // Both the creation of a card and the callbacks can run scripts that destroy the list or start
    // it anew. A changed count shows that the range and the cards now belong to another run.
    const uint64_t init = _initCount;
    const auto goesOn = [&] { return IsAlive() && init == _initCount; };
    const int dataIndex = GetDataIdxByViewIdx(index);

    Ref<ScrollPoolObj> card = FindCard(index);
    if (!card) {
        card = GetCard();
        if (!card) return goesOn();
        if (!goesOn()) {
            // The new card has no entry among the live ones yet, so it is kept for later use
            // instead of being entered under an index of the old run.
            if (IsAlive()) pool.push_back(card);
            return false;
        }
        curCards[dataIndex] = card;
        repaint = false;
    }
    card->ResetIdx(index);
    if (!repaint) {
        InitCardName(dataIndex, card->GetSceneObject());
        InitCardPos(index, card->GetUiRect());
        card->SetShown(true);
        if (cellAnimEnable) AnimateCard(*card);
    }
    // The card has its index, place and visibility by now, so a resize inside the callback is
    // reported for the right item. The callback may also destroy the card, hence the second look
    // at it.
    if (goesOn() && card) CallOut(userInitFunc, dataIndex, Ref(card->GetSceneObject()));
    if (goesOn() && card) OnCardFilled(index, *card);
    return goesOn();
}

bool ScrollPool::CanMakeCards() const {
    if (!prefab || !scrollList) return false;
    // Each copy of a template with the list inside it would hold all the earlier ones.
    return !scrollList->IsBelow(prefab->GetTransform()) && !GetTransform().IsBelow(prefab->GetTransform());
}

Ref<ScrollPoolObj> ScrollPool::GetCard() {
    Ref<ScrollPoolObj> card;
    // Entries whose card no longer exists are dropped on the way to the first usable one.
    for (; !card && !pool.empty(); pool.pop_front()) card = pool.front();
    if (!card && CanMakeCards()) {
        const Ref<SceneObject> copy = Instantiate(prefab, scrollList);
        card = copy ? copy->GetOrAddComponent<ScrollPoolObj>() : nullptr;
    }
    if (!card) return nullptr;
    card->BindScrollPool(this);
    card->GetSceneObject().SetActive(true);
    return card;
}

void ScrollPool::ReleaseCard(int dataIdx) {
    const auto entry = curCards.extract(dataIdx);
    if (!entry || !entry.mapped()) return;
    ScrollPoolObj& card = *entry.mapped();
    card.SetShown(false);
    if (cellAnimEnable) card.ResetAnimtor(cellAnimTarget);
    pool.emplace_back(card);
}

void ScrollPool::ReleaseAllCard() {
    // Counting first makes any fill loop further up the call stack stop at its next check.
    ++_initCount;
    while (!curCards.empty()) ReleaseCard(curCards.begin()->first);
    curStartIndex = 1;
    curEndIndex = 0;
}

// With 10 items and a rotation of 4, view index 6 shows item 10 and view index 7 shows item 1. An
// index outside the list comes back unchanged, which also keeps an empty list from dividing by
// zero.
int ScrollPool::GetDataIdxByViewIdx(int viewIdx) const {
    if (viewIdx < 1 || viewIdx > dataNum) return viewIdx;
    return (viewIdx - 1 + rotation) % dataNum + 1;
}

Ref<ScrollPoolObj> ScrollPool::FindCard(int viewIdx) const {
    const auto found = curCards.find(GetDataIdxByViewIdx(viewIdx));
    return found != curCards.end() ? found->second : nullptr;
}

// A template without an animator passes, as does any template while the animation is off.
void ScrollPool::CheckTemplate() {
    const Ref<Animator> animator = cellAnimEnable && prefab ? prefab->GetComponent<Animator>() : nullptr;
    if (animator && !animator->HasState(cellAnimTarget))
        throw Error("cellAnimTarget: the card's animator has no state \"{}\"", cellAnimTarget);
}

}  // namespace ringside

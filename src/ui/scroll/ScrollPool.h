#pragma once

#include "engine/ui/ScrollView.h"
#include "ui/scroll/ScrollPoolObj.h"

namespace ringside {

/// Makes a scroll view a list of any length, with cards only for the items in sight. A card that scrolls out is hidden
/// and used again for one that scrolls in. Subclasses supply the geometry.
///
/// A view index is a place in the list and a data index the item shown there. Both count from 1, and they differ only
/// in loop mode, where the items rotate through the places. Callbacks may do anything to the list.
class ScrollPool : public Component {
public:
    using FillFunction = Delegate<void(int, Ref<SceneObject>)>;

    struct Padding {
        static void Describe(Class<Padding>& c);

        float left = 0, right = 0, top = 0, bottom = 0;
    };

    static void Describe(Class<ScrollPool>& c);

    /// `initFunc` is given a data index and a card each time that card is to show it. The view index `targetIndex`
    /// goes to the start of the view; 0 leaves the content where it is. The cards appear once the list is set up,
    /// which is at the end of the frame in which it is first enabled.
    void InitPool(int objNum, FillFunction initFunc, int targetIndex = 0);
    void OnInitFinish(Action callback) { userInitFinishCb = std::move(callback); }
    /// The callback is given the data index.
    void OnSizeChanged(Delegate<void(int)> callback) { userSizeChangeCb = std::move(callback); }

    /// The next `InitPool` sets the list up anew.
    void ReloadConfig();
    /// Fills every live card again.
    void Repaint();
    bool CheckReady() const { return readyBase && readyStart && readyData; }

    void SetListAtIndex(int index);
    /// The content position that shows a view index at the start of the view, or as near to that as it can.
    Vector2 GetTargetPos(int index) const;
    void GetCurViewRange(int& start, int& end) const;
    void SetPadding(int left, int right, int top, int bottom);
    /// The card at that view index has a new size.
    virtual void OnObjSizeChanged(int idx);
    /// A card's animator has the state `cellAnimTarget`.
    void CheckTemplate() override;

    Ref<ScrollView> scrollRect;
    Ref<UiRect> scrollList;
    Ref<SceneObject> prefab;
    Padding padding;
    /// Taken from the template at set-up.
    Vector2 cardSize;
    /// Whether each card's animator shows the state `cellAnimTarget` as far on as the card is across the view.
    bool cellAnimEnable = false;
    std::string cellAnimTarget;
    /// Otherwise the template is itself the first card.
    bool keepPrefab = true;
    bool isLoop = false;
    /// With `debug`, the list starts by itself with `count` numbered cards, at `startIndex`.
    int count = 0;
    int startIndex = 0;
    bool debug = false;

protected:
    /// The sum of any two indices is still an int.
    static constexpr int maxItems = 1'000'000'000;
    /// No geometry, however degenerate, makes more cards live.
    static constexpr int maxLiveCards = 10'000;
    /// The axis of a list that has no layout.
    static constexpr int noAxis = -1;

    // The geometry. Lengths and offsets run along the scroll axis, from the start of the content.
    /// 0 for a list that scrolls sideways and 1 for one that scrolls up and down.
    virtual int GetAxis() const { return noAxis; }
    virtual float GetSpacing() const { return 0; }
    /// How many cards lie side by side across the scroll axis.
    virtual int GetLineLength() const { return 1; }
    /// How many cards can be live at once. It is asked first in each initialisation, when `viewLength` is known.
    virtual int GetMaxPoolSize() { return dataNum; }
    /// Where the line of a view index begins. It also answers for the line after the last.
    virtual double GetOffset(int index) const;
    virtual int GetStartIndex() const;
    virtual int GetEndIndex() const;
    /// The highest start index from which the cards still fill the view.
    virtual int GetStartIndexLimit() const { return poolSize < dataNum ? dataNum - poolSize + 1 : 1; }
    virtual void InitCardName(int /*dataIndex*/, SceneObject& /*card*/) const {}
    virtual void InitCardPos(int /*index*/, UiRect& /*card*/) const {}
    /// A card has just been filled for a view index.
    virtual void OnCardFilled(int /*index*/, ScrollPoolObj& /*card*/) {}

    /// From one line of cards to the next, along `axis`; never so small that it cannot be divided by.
    double GetPitch(int axis, float spacing) const;
    /// How many lines of equal cards the view needs.
    int CountLinesInView() const;
    float GetLeadingPadding(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float GetTrailingPadding(int axis) const { return axis == 0 ? padding.right : padding.bottom; }
    /// How far the content is from its start; negative when it is pulled beyond that.
    double GetScrolled() const;
    void InitListSize(int num);
    void PlaceLiveCards();

    int GetDataIdxByViewIdx(int viewIdx) const;
    /// Empty when the card of that view index is not live.
    Ref<ScrollPoolObj> FindCard(int viewIdx) const;

    int dataNum = 0;
    int poolSize = 0;
    /// The item at view index 1 is this many after the first.
    int rotation = 0;
    /// As of the last initialisation, and of the last change of a size.
    float viewLength = 0;
    double listLength = 0;

private:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void TearDown() override;

    Task<> InitBase();
    void SetListPivot();
    void PrepareTemplate();
    void DoInit();
    Task<> InitNextFrame();
    void StopListening();

    void OnScrollHandler();
    void DoRefreshPool();
    void CheckListRePosition();
    /// Turns the items by `turn` places, and moves the content by `shift` so that the same cards stay in sight.
    void DoListReposition(int turn, double shift);
    void RefreshCellAnimation();
    void AnimateCard(ScrollPoolObj& card);

    /// False when a callback has destroyed the list or initialised it anew, so that the caller must stop.
    bool InitCard(int index, bool repaint = false);
    bool CanMakeCards() const;
    Ref<ScrollPoolObj> GetCard();
    void ReleaseCard(int dataIdx);
    void ReleaseAllCard();
    /// The content position that is `scrolled` from the start.
    Vector2 PositionAt(double scrolled) const;

    /// Calls into the scripts, counting how deep such calls nest.
    template <class Callback, class... Args>
    void CallOut(const Callback& callback, const Args&... args) {
        ++_callDepth;
        callback.Try(args...);
        --_callDepth;
    }

    /// The free cards, oldest first, and the live ones by data index.
    std::deque<Ref<ScrollPoolObj>> pool;
    std::map<int, Ref<ScrollPoolObj>> curCards;
    /// The view indices of the live cards.
    int curStartIndex = 1;
    int curEndIndex = 0;
    int userTargetIndex = 0;
    /// The set-up has begun; it has prepared the template; `InitPool` has been called.
    bool readyBase = false;
    bool readyStart = false;
    bool readyData = false;
    FillFunction userInitFunc;
    Action userInitFinishCb;
    Delegate<void(int)> userSizeChangeCb;

    Task<> _setUp, _deferredInit;
    Ref<ScrollView> _listenedTo;
    uint64_t _listener = 0;
    uint64_t _initCount = 0;
    int _callDepth = 0;
};

}  // namespace ringside

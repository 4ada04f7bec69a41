#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Multicast.h"

// The player's level progress, lives and gems. The values are class-wide (one set per engine,
// read by every scene) and the preference store is their durable copy: each operation below
// writes what it changes at once; the scene's component reads them when it starts and writes
// them back when the app goes to the background or the scene goes.
class PlayerProgress : public engine::Component {
 public:
  struct Shared {
    explicit Shared(engine::Engine& engine);

    PlayerProgress* current = nullptr;
    int openLevel = 1;  // the level chosen last
    int Lifes = 0;
    int CapOfLife = 5;  // the most lives the refill gives (a bonus may go beyond)
    int Gems = 0;
    float RestLifeTimer = 0;  // seconds until the next life; 0 while none is coming
    std::string DateOfExit;   // when the app last left, as the clock writes a date-time
    // The moment the refill has been counted up to: time before it is never counted again.
    engine::Clock::Seconds DateOfRestLife{};
    std::string timeForReps;  // the countdown text shown last
    bool FirstTime = false;   // this run began with the first launch
    bool sound = false, music = false;  // the last state of the sound and music toggles
    bool boostPurchased = false;
    float refillSeconds = 900;  // one life's refill time

    void SetGems(int n);
    void AddGems(int n);
    // Plays the coins sound; there is no lower bound here: callers check the balance.
    void SpendGems(int n);
    void RestoreLifes();
    void AddLife(int n);  // may go beyond CapOfLife
    void SpendLife(int n);  // only with at least one life
    int GetLife() const { return Lifes; }

    // The gem refill of the life shop, priced by the text of its price label (a whole number).
    enum class Refill { Done, NotEnoughGems, BadPrice };
    // Done: gems spent and lives full (the popup closes). NotEnoughGems: the currency shop was
    // asked for. BadPrice: a label that is not a price; nothing changes.
    Refill BuyLife(std::string_view priceLabel);
    // Asks for the life shop, only while lives are below the cap; whether it asked.
    bool BuyLifeShop();

    // A level was chosen (a level button or the map). Ignored while a level-choosing popup is
    // open, and for a touch on the map that lands on a UI element; otherwise it becomes the
    // open level and the state moves to PlayMenu.
    void OnLevelClicked(const engine::GameObject* sender, int level);

    // Counts the lives refill up to `now`: a life each refill time, up to the cap; the
    // countdown carries the rest. A clock that went back counts nothing.
    void countRefill(engine::Clock::Seconds now);

    // Where the popups plug in.
    engine::Multicast<> OnCurrencyShopWanted;
    engine::Multicast<> OnLifeShopWanted;
    std::function<bool()> levelChoiceBlocked;  // the play popup or a shop is open

    bool loaded = false;  // the store was read in this run

   private:
    void storeGems();
    void storeLifes();
    engine::Engine& engine_;
  };
  static Shared& of(engine::Engine& engine);

  // One life's refill time, copied from the scene settings.
  float TotalTimeForRestLifeHours = 0, TotalTimeForRestLifeMin = 60, TotalTimeForRestLifeSec = 0;
  bool BoostActivated = false;  // cleared when a bubble is fired

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The app going to the background (true) and coming back; the focus gained or lost.
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);

 private:
  void readStore();
  void applySoundSettings();
  int pauseSubscription_ = 0, focusSubscription_ = 0, threwSubscription_ = 0;
};

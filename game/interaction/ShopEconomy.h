#pragma once
// What the shop and placement need from the player's economy: the balance, charging a price, and the
// player's level (which unlocks items). One place, so the rules that buy things read and charge the
// same balance.
namespace game {

class ShopEconomy {
public:
    static int Balance();
    // Takes `price` from the balance (a shop purchase, never a sale).
    static void Charge(int price);
    static int PlayerLevel();
};

}  // namespace game

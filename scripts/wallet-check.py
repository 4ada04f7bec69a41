#!/usr/bin/env python3
"""Checks a player's wallet against the server's records, under the wallet variant's rule.

Usage: wallet-check.py VARIANT TIERS_FILE USER HISTORY FLAGS PENDING RECORDS
(the stored user record, wallet history, paid-tier flags and kept order as the game's
`prefs get` prints them, empty when absent; the server's withdrawals of the account, or its
e-mail payout requests for the e-mail variant, as `pellaro-server admin` prints them).
Prints one JSON line; exits 1 when the wallet does not hold:
- the balance is the credits less the paid tiers the variant debits (the first variant: its
  daily, newcomer and last tiers, the work system being on; the second: none; the e-mail
  variant: all);
- every paid flag has one server record of its tier and one history entry of its amount, and
  no tier is paid twice (an order still kept may or may not have reached the server).
"""
import json
import sys

variant, tiers_file, user, history, flags, pending, records = sys.argv[1:8]
table = json.load(open(tiers_file))
if variant == "WalletWindowMenu":
    amounts = table["WalletWindowMenu"]
elif variant == "WalletWindowMenu2":
    second = table["WalletWindowMenu2"]
    amounts = second["signin"] + second["basic"] + second["work"]
    first_work = len(second["signin"]) + len(second["basic"])
elif variant == "WalletWindow_ie":
    amounts = table["WalletWindow_ie"]
else:
    sys.exit(f"unknown wallet variant: {variant}")

debits = {
    "WalletWindowMenu": lambda tier: tier < 3 or tier >= len(amounts) - 2,
    "WalletWindowMenu2": lambda tier: False,
    "WalletWindow_ie": lambda tier: True,
}[variant]
cents = lambda tier: round(amounts[tier] * 100)
server_key = {
    "WalletWindowMenu": lambda tier: str(cents(tier)),
    "WalletWindowMenu2": lambda tier: "53001" if tier == first_work else str(83002 + tier),
    "WalletWindow_ie": cents,
}[variant]
record_key = (lambda r: r["amount"]) if variant == "WalletWindow_ie" else (lambda r: r["tier"])

history = json.loads(history or "[]")
flags = [f["ID"] for f in json.loads(flags or "[]")]
records = [record_key(r) for r in json.loads(records or "[]")]
cash = json.loads(user)["cash"] if user else 0.0
credits = sum(e["cashNum"] for e in history if e["cashNum"] > 0)
cashouts = sorted(round(-e["cashNum"] * 100) for e in history if e["cashNum"] < 0)
paid = [i for i, f in enumerate(flags) if f == 1]
debited = sum(amounts[t] for t in paid if debits(t))
faults = []
if abs(cash - (credits - debited)) > 0.002 * max(1, len(history)):
    faults.append(f"balance {cash} but history and paid tiers say {credits - debited}")
if len(records) != len(set(records)):
    faults.append(f"a tier paid twice: {records}")
kept = [server_key(json.loads(pending)["tier"])] if pending else []
if not (set(server_key(t) for t in paid) <= set(records) <= set(server_key(t) for t in paid) | set(kept)):
    faults.append(f"server records {records} but paid flags {paid} and kept {kept}")
if cashouts != sorted(cents(t) for t in paid):
    faults.append(f"cash-out entries of {cashouts} cents but paid flags {paid}")
print(json.dumps({"cash": round(cash, 3), "credits": round(credits, 3), "entries": len(history), "paid": paid,
                  "records": records, "pending": bool(pending), "faults": faults}))
sys.exit(1 if faults else 0)

#!/usr/bin/env python3
"""Checks the server's ledger of an account against the game that reported to it.

Usage: books-check.py SERVER_DB QUEUE SESSION HISTORY (the server's SQLite file; the game's
credit queue, session and wallet history as its `prefs get` prints them).
Prints one JSON line; exits 1 when the books do not hold: every credit the game made (the ids
it gave, 1 to its last) is in the ledger once, no other credit is, nothing is left queued, and
the ledger's credits are the history's, one for one and in sum.
"""
import json, sqlite3, sys
db, queue, session, history = sys.argv[1], json.loads(sys.argv[2]), json.loads(sys.argv[3] or "{}"), json.loads(sys.argv[4] or "[]")
rows = sqlite3.connect(db).execute(
    "SELECT entry_id, status, mills FROM ledger WHERE openid = ? AND entry_id NOT LIKE '%:%'", (session.get("openid", ""),)).fetchall()
made = {f"{queue['device']}-{n}" for n in range(1, queue["next"])}
ids = [r[0] for r in rows]
faults = []
if len(ids) != len(set(ids)): faults.append("an entry counted twice")
if set(ids) != made: faults.append(f"ledger has {len(set(ids) - made)} unknown and lacks {len(made - set(ids))} of {len(made)}")
if queue["queue"]: faults.append(f"{len(queue['queue'])} still queued")
credits = [e["cashNum"] for e in history if e["cashNum"] > 0]
if sum(r[2] for r in rows) != sum(round(c * 1000) for c in credits): faults.append("the ledger's credits differ from the history's")
if len(credits) != len(rows): faults.append(f"{len(credits)} credits in the history, {len(rows)} in the ledger")
print(json.dumps({"credits": len(made), "accepted": sum(r[1] == "accepted" for r in rows),
                  "refused": sum(r[1] == "refused" for r in rows), "faults": faults}))
sys.exit(1 if faults else 0)

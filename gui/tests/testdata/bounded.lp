\ A small production model with bounds and an integer variable.
Maximize
 profit: 3 chairs + 2 tables
Subject To
 wood: chairs + tables <= 4
 labour: chairs + 3 tables <= 6
Bounds
 chairs <= 3
 -1 <= tables <= 5
General
 tables
End

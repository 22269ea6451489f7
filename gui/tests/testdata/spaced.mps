NAME          SPACED
ROWS
 N  COST
 L  ROW ONE
 L  ROW TWO
COLUMNS
    X ONE     COST      -1.            ROW ONE   1.
    X ONE     ROW TWO   1.
    X TWO     COST      -2.            ROW ONE   1.
RHS
    RHS       ROW ONE   8.             ROW TWO   5.
BOUNDS
 UP BND       X TWO     3.
ENDATA

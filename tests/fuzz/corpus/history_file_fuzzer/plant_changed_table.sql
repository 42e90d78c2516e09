--plant
PRAGMA writable_schema=ON;
UPDATE sqlite_schema SET sql = replace(sql, 'pot INTEGER NOT NULL', 'pot INTEGER NOT NULL CHECK(pot >= 0)') WHERE name = 'deals';
UPDATE deals SET winner = 7, ending = 'odd', svara_seats = -1;

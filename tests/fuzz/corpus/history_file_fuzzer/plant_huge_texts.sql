--plant
UPDATE players SET name = printf('%.*c', 3000000, 'x') WHERE id = 1;
UPDATE deals SET course = printf('%.*c', 300000, '0') || 'b1';
INSERT INTO players(name) VALUES(zeroblob(1000));

vantrel convert --from pose --to quaternion 100,0,50,90,0,0
printf 'name,x,y,z,qw,qx,qy,qz\ntip,0,0,0,1,0,0,0\nside,0,0,0,0.7071067811865476,0,0.7071067811865476,0\n' |
  vantrel convert --from quaternion --to euler-ZYX --input -
vantrel interpolate 0,0,0,0,0,0 100,0,0,0,0,90 --steps 2 --form euler-ZYX
printf '10,0,0,0,0,5\n12,0,0,0,0,-5\n' | vantrel mean --input - --form euler-ZYX
